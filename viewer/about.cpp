// Page 4 "about": the disc's credits, three rich texts shown one at a time in
// one view by the three buttons under it, the first text's button rightmost.
#include "Unit1.h"

#include "content/content.h"
#include "content/paths.h"
#include "page_parts.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {
constexpr TColor kTextGround = 0xDFCFB3;  // 179, 207, 223

// A text button: no picture, no caption, no hint; the artwork labels it.
TSpeedButton* textButton(QWidget* parent, int left)
{
    auto* button = new TSpeedButton(parent);
    button->setBounds(left, 489, 90, 19);
    button->setFlat(true);
    return button;
}
}

void TForm1::createAboutPage(QWidget* page)
{
    Panel8 = PageParts::pagePanel(page);

    Image8 = new TImage(Panel8);
    Image8->setAlign(alClient);

    // It carries its text, but shows no tooltip.
    SpeedButton18 = createReturnButton(Panel8, QStringLiteral("بازگشت"), false);

    SpeedButton19 = textButton(Panel8, 454);
    SpeedButton20 = textButton(Panel8, 354);
    SpeedButton21 = textButton(Panel8, 254);

    // Tahoma 8 pt by default; right to left as the window is; no inset.
    RichEdit2 = new TRichEdit(Panel8);
    RichEdit2->setGeometry(98, 72, 625, 413);
    RichEdit2->setColor(kTextGround);
    RichEdit2->setBorderStyle(bsNone);
    RichEdit2->setBevelKind(bkSoft);
    RichEdit2->setBevelInner(bvNone);
    RichEdit2->setCtl3D(false);
    RichEdit2->setHideSelection(false);
    // One empty line until a text is loaded; not a step the user can undo.
    QTextCursor(RichEdit2->document()).insertBlock();
    RichEdit2->document()->clearUndoRedoStacks();

    SpeedButton19->OnClick = [this](QObject* s) { SpeedButton19Click(s); };
    SpeedButton20->OnClick = [this](QObject* s) { SpeedButton20Click(s); };
    SpeedButton21->OnClick = [this](QObject* s) { SpeedButton21Click(s); };
}

// Entry from the menu. Loads no text: the view shows what it showed when the
// page was last left.
void TForm1::Image5Click(QObject*)
{
    Content::loadPicture(*Image8, Content::pageArtwork(pgAbout));
    MediaPlayer1->Close();
    Notebook1->setPageIndex(pgAbout);
}

void TForm1::SpeedButton19Click(QObject*)
{
    RichEdit2->LoadFromFile(Content::aboutText(1));
}

void TForm1::SpeedButton20Click(QObject*)
{
    RichEdit2->LoadFromFile(Content::aboutText(2));
}

void TForm1::SpeedButton21Click(QObject*)
{
    RichEdit2->LoadFromFile(Content::aboutText(3));
}
