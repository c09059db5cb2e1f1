// Page 0 "asli": the main menu. Four invisible hotspots over the artwork's
// folder symbols move the highlight frame and show their caption strip; a
// click enters the item's page. The exit button ends the program.
#include "Unit1.h"

#include "app/heap.h"
#include "content/content.h"
#include "content/paths.h"
#include "page_parts.h"

#include <QFile>

namespace {
const QString kMenuArtwork = QStringLiteral(":/art/menu.jpg");

// The frame's left edge for each item, 2 to 4 pixels left of its hotspot.
constexpr int kFrameLeft[] = {519, 423, 330, 231};

TImage* hotspot(QWidget* page, int left, int top, int width, int height)
{
    auto* image = new TImage(page);
    image->setBounds(left, top, width, height);
    image->setCursor(crHandPoint);
    return image;
}
}

void TForm1::createMenuPage(QWidget* page)
{
    Panel1 = PageParts::pagePanel(page);

    Image1 = new TImage(Panel1);
    Image1->setBounds(0, 0, 800, 600);
    QFile artwork(kMenuArtwork);
    if (artwork.open(QIODevice::ReadOnly))
        Image1->Picture().loadFromData(artwork.readAll(), QStringLiteral("jpg"));

    Shape1 = new TShape(Panel1);
    Shape1->setBounds(519, 442, 59, 66);
    Shape1->setShape(stRoundRect);
    Shape1->setPenColor(clSilver);
    Shape1->setPenStyle(psDot);
    Shape1->setBrushColor(clWhite);
    Shape1->setBrushStyle(bsDiagCross);

    Image2 = hotspot(Panel1, 522, 444, 52, 62);
    Image2->setHint(QStringLiteral("نمايش نوارها همراه با متن كتاب"));
    Image2->setShowHint(true);
    Image3 = hotspot(Panel1, 427, 443, 50, 63);
    Image4 = hotspot(Panel1, 333, 443, 52, 63);
    Image5 = hotspot(Panel1, 233, 443, 54, 63);
    Image2->OnMouseMove = [this](QObject* s, Qt::KeyboardModifiers k, int x, int y) { Image2MouseMove(s, k, x, y); };
    Image3->OnMouseMove = [this](QObject* s, Qt::KeyboardModifiers k, int x, int y) { Image3MouseMove(s, k, x, y); };
    Image4->OnMouseMove = [this](QObject* s, Qt::KeyboardModifiers k, int x, int y) { Image4MouseMove(s, k, x, y); };
    Image5->OnMouseMove = [this](QObject* s, Qt::KeyboardModifiers k, int x, int y) { Image5MouseMove(s, k, x, y); };
    // A click can come before the pages are built (see createPages).
    Image2->OnClick = [this](QObject* s) { createPages(); Image2Click(s); };
    Image3->OnClick = [this](QObject* s) { createPages(); Image3Click(s); };
    Image4->OnClick = [this](QObject* s) { createPages(); Image4Click(s); };
    Image5->OnClick = [this](QObject* s) { createPages(); Image5Click(s); };

    Image6 = new TImage(Panel1);
    Image6->setBounds(258, 549, 286, 33);
    Image19 = new TImage(Panel1);
    Image19->setBounds(495, 63, 289, 79);

    SpeedButton14 = new TSpeedButton(Panel1);
    SpeedButton14->setBounds(35, 551, 29, 29);
    SpeedButton14->setFlat(true);
    SpeedButton14->setHint(QStringLiteral("خروج از برنامه"));
    SpeedButton14->setShowHint(true);
    SpeedButton14->OnClick = [this](QObject* s) { SpeedButton14Click(s); };
}

TSpeedButton* TForm1::createReturnButton(QWidget* page, const QString& hint, bool showHint)
{
    // The symbol is part of the page's artwork; the button only edges it.
    auto* button = new TSpeedButton(page);
    button->setBounds(35, 551, 29, 29);
    button->setFlat(true);
    button->setHint(hint);
    button->setShowHint(showHint);
    button->OnClick = [this](QObject* s) { SpeedButton15Click(s); };
    return button;
}

void TForm1::pointAtMenuItem(int item)
{
    Shape1->setLeft(kFrameLeft[item]);
    Content::loadPicture(*Image6, Content::menuCaption(item + 1));
}

void TForm1::Image2MouseMove(QObject*, Qt::KeyboardModifiers, int, int) { pointAtMenuItem(0); }
void TForm1::Image3MouseMove(QObject*, Qt::KeyboardModifiers, int, int) { pointAtMenuItem(1); }
void TForm1::Image4MouseMove(QObject*, Qt::KeyboardModifiers, int, int) { pointAtMenuItem(2); }
void TForm1::Image5MouseMove(QObject*, Qt::KeyboardModifiers, int, int) { pointAtMenuItem(3); }

// The items' entries, Image2Click to Image5Click, are in their pages' files.

void TForm1::SpeedButton14Click(QObject*)
{
    close();
}

void TForm1::SpeedButton15Click(QObject*)
{
    Timer2->setEnabled(false);
    Notebook1->setPageIndex(pgMenu);
    keepLessonPlace();
    keepBookPlace();
    MediaPlayer2->Close();
    Timer1->setEnabled(false);
    MediaPlayer1->setFileName(Content::kMenuMusic);
    MediaPlayer1->Open();
    MediaPlayer1->Play();
    // The page's clip and loads are behind us: what they freed goes back.
    Heap::returnFreedMemory();
}
