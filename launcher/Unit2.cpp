#include "Unit2.h"

#include "accessibility/accessible_controls.h"
#include "app/Application.h"
#include "content/content.h"
#include "content/paths.h"
#include "controls/FocusRing.h"
#include "controls/TImage.h"
#include "controls/TMediaPlayer.h"
#include "controls/TNotebook.h"
#include "controls/TSpeedButton.h"
#include "graphics/bmp_decoder.h"
#include "system/program_start.h"
#include "system/work_area.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>

namespace {

// Compiled into the program (tools/res-art draws them).
const char* const kRunPicture = ":/art/run.jpg";
const char* const kCloseGlyph = ":/art/close.bmp";

QByteArray resourceBytes(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

}

TForm1::TForm1()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    setPaletteColor(*this, QPalette::Window, clBlack);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setWindowTitle(Application::title());

    AccessibleControls::install();
    createControls();

    // Centred on the screen, as the disc's program stands; under --scale fit
    // on the work area, as the viewer's page.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screenUse().centred ? workArea() : screen ? screen->geometry() : QRect();
    move(area.topLeft() + screenCentre(area.size(), size()));

    Application::dispatch([this] { FormCreate(this); });
}

TForm1::~TForm1() = default;

QPoint TForm1::screenCentre(QSize screen, QSize window)
{
    return {std::max(0, (screen.width() - window.width()) / 2),
            std::max(0, (screen.height() - window.height()) / 2)};
}

void TForm1::createControls()
{
    Notebook1 = new TNotebook(this);
    Notebook1->setBounds(0, 0, kClientWidth, kClientHeight);
    Notebook1->setColor(clBtnFace);
    QWidget* page = Notebook1->addPage(QStringLiteral("01"));

    // Created bottom to top: each control lies above the ones before it.
    Image1 = new TImage(page);
    Image1->setBounds(2, 2, 709, 472);
    Image1->OnMouseMove = [this](QObject* s, Qt::KeyboardModifiers k, int x, int y) { Image1MouseMove(s, k, x, y); };
    Image1->OnDblClick = [this](QObject* s) { Image1DblClick(s); };

    Image4 = new TImage(page);
    Image4->setBounds(301, 337, 110, 28);
    Image4->setCursor(crHandPoint);
    Image4->OnClick = [this](QObject* s) { Image4Click(s); };

    Image7 = new TImage(page);
    Image7->setBounds(306, 340, 102, 21);
    Image7->setAutoSize(true);
    Image7->Picture().loadFromData(resourceBytes(kRunPicture), QStringLiteral("jpg"));
    Image7->OnMouseMove = [this](QObject* s, Qt::KeyboardModifiers k, int x, int y) { Image7MouseMove(s, k, x, y); };

    SpeedButton1 = new TSpeedButton(page);
    SpeedButton1->setBounds(6, 448, 23, 22);
    SpeedButton1->setFlat(true);
    SpeedButton1->setGlyph(readWindowsBitmap(QString::fromLatin1(kCloseGlyph)));
    SpeedButton1->setNumGlyphs(2);
    SpeedButton1->setCursor(crDrag);
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };

    MediaPlayer1 = new TMediaPlayer(this);
    MediaPlayer1->OnNotify = [this](QObject* s) { MediaPlayer1Notify(s); };

    // Without a mouse: Tab reaches the run button, then the close button;
    // Enter or Space presses them. The run button is named by the word its
    // picture shows.
    Image4->setFocusPolicy(Qt::TabFocus);
    SpeedButton1->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(Image4, SpeedButton1);
    Image4->setAccessibleName(QStringLiteral("اجرا"));
    SpeedButton1->setAccessibleName(QStringLiteral("بستن"));
    FocusRing::attach(this);
}

void TForm1::FormCreate(QObject*)
{
    Content::loadPicture(*Image1, Content::kIntroPicture);
    MediaPlayer1->setFileName(Content::kIntroSound);
    MediaPlayer1->Open();
    MediaPlayer1->setNotify(true);
    MediaPlayer1->Play();
}

void TForm1::MediaPlayer1Notify(QObject*)
{
    if (MediaPlayer1->NotifyValue() != nvSuccessful)
        return;
    MediaPlayer1->setPosition(0);
    MediaPlayer1->setNotify(true);
    MediaPlayer1->Play();
}

void TForm1::Image1MouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
    Image7->show();
}

void TForm1::Image7MouseMove(QObject*, Qt::KeyboardModifiers, int, int)
{
    // The pointer is then over Image4, whose hand cursor and click take over.
    Image7->hide();
}

void TForm1::Image4Click(QObject*)
{
    // Whether the viewer started is not looked at: the launcher ends either way.
    startProgram(Content::kViewerProgram);
    close();
    QCoreApplication::quit();
}

void TForm1::SpeedButton1Click(QObject*)
{
    close();
}

void TForm1::Image1DblClick(QObject*)
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The main window: its end is the program's end, and the sound stops with it.
    MediaPlayer1->Close();
    event->accept();
}
