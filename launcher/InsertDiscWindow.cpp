#include "InsertDiscWindow.h"

#include "app/Application.h"
#include "content/disc_recognition.h"
#include "content/paths.h"
#include "controls/FocusRing.h"
#include "controls/TLabel.h"
#include "controls/TSpeedButton.h"
#include "controls/colors.h"
#include "startup/DiscWatcher.h"
#include "startup/disc_finder.h"
#include "startup/startup.h"
#include "system/program_start.h"
#include "system/work_area.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 132;

TSpeedButton* button(QWidget* parent, const QString& caption, int left, int width)
{
    auto* b = new TSpeedButton(parent);
    b->setCaption(caption);
    b->setBounds(left, kHeight - 38, width, 25);
    b->setFocusPolicy(Qt::TabFocus);
    b->setAccessibleName(caption);
    return b;
}

}

InsertDiscWindow::InsertDiscWindow(const Startup::Options& options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), options_(options)
{
    // The launcher's look: a black edge around a face of button colour,
    // Tahoma 8.
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    setPaletteColor(*this, QPalette::Window, clBlack);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setWindowTitle(Application::title());
    setAttribute(Qt::WA_DeleteOnClose);

    auto* face = new QWidget(this);
    face->setGeometry(2, 2, kWidth - 4, kHeight - 4);
    face->setAutoFillBackground(true);
    setPaletteColor(*face, QPalette::Window, clBtnFace);

    Title = new TLabel(face);
    QFont titleFont(QStringLiteral("Tahoma"), 12);
    titleFont.setBold(true);
    Title->setFont(titleFont);
    Title->setCaption(QCoreApplication::translate("InsertDiscWindow", "Insert the disc"));
    Title->setBounds(14, 12, kWidth - 32, 22);

    Hint = new TLabel(face);
    Hint->setCaption(QCoreApplication::translate("InsertDiscWindow", "The viewer starts as soon as the disc is mounted.\n"
                        "Or open a copy of it: its folder or an image of it."));
    Hint->setBounds(14, 40, kWidth - 32, 36);
    // Under a right-to-left language the texts stand at the right, as the
    // window is mirrored.
    Title->setBiDiMode(bdRightToLeft);
    Hint->setBiDiMode(bdRightToLeft);

    OpenButton = button(face, QCoreApplication::translate("InsertDiscWindow", "Open an image or folder…"), 14, 200);
    CloseButton = button(face, QCoreApplication::translate("InsertDiscWindow", "Close"), kWidth - 4 - 14 - 90, 90);
    OpenButton->OnClick = [this](QObject*) { chooseFolder(); };
    CloseButton->OnClick = [this](QObject*) { close(); };
    QWidget::setTabOrder(OpenButton, CloseButton);
    FocusRing::attach(this);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screenUse().centred ? workArea() : screen ? screen->geometry() : QRect();
    move(area.topLeft() + QPoint(std::max(0, (area.width() - kWidth) / 2), std::max(0, (area.height() - kHeight) / 2)));

    watcher_ = new Startup::DiscWatcher(Startup::discSearchRoots(),
                                        [this](const QStringList& discs) { discsChanged(discs); }, this);
    // A disc that came after the start looked, before the watch began.
    QTimer::singleShot(0, this, [this] {
        if (!watcher_->discs().isEmpty())
            discsChanged(watcher_->discs());
    });
}

InsertDiscWindow::~InsertDiscWindow() = default;

void InsertDiscWindow::discsChanged(const QStringList& discs)
{
    if (discs.size() == 1)
        open(discs.first());
    else if (discs.size() > 1)
        Application::showMessage(Startup::severalDiscsMessage(Startup::Program::Launcher, discs));
}

void InsertDiscWindow::open(const QString& chosen)
{
    if (!Startup::enterDisc(options_, chosen))
        return;
    // As the run button: whether the viewer started is not looked at.
    startProgram(Content::kViewerProgram);
    close();
    QCoreApplication::quit();
}

void InsertDiscWindow::chooseFolder()
{
    DiscChooser chooser(this);
    dialog_ = &chooser;
    const bool accepted = chooser.exec() == QDialog::Accepted;
    dialog_ = nullptr;
    if (accepted && !chooser.chosen().isEmpty())
        open(chooser.chosen());
}

DiscChooser::DiscChooser(QWidget* parent) : QFileDialog(parent)
{
    // Qt's own dialog, which lets a folder be taken as well as a file.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setWindowTitle(QCoreApplication::translate("InsertDiscWindow", "Open an image or folder"));
    setNameFilters({QCoreApplication::translate("InsertDiscWindow", "Disc images (*.iso *.bin *.cue)"),
                    QCoreApplication::translate("InsertDiscWindow", "All files (*)")});
    const QStringList roots = Startup::discSearchRoots();
    for (const QString& root : roots) {
        if (QFileInfo(root).isDir()) {
            setDirectory(root);
            break;
        }
    }
}

void DiscChooser::accept()
{
    // The folder picked, or shown with nothing picked, when it holds the
    // disc; any other folder is entered, as the dialog does.
    QString picked = selectedFiles().value(0);
    if (picked.isEmpty())
        picked = directory().absolutePath();
    const QFileInfo info(picked);
    if (!info.exists() || (info.isDir() && !Content::holdsContent(picked))) {
        QFileDialog::accept();
        return;
    }
    chosen_ = info.absoluteFilePath();
    done(QDialog::Accepted);
}
