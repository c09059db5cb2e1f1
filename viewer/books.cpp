// Page 3 "ketab": the book reader. The upper half lists the books of
// "dorvmatn\listketab.txt"; choosing a row shows that book's rich text,
// "dorvmatn\ketab" + key + ".rtf", in the view below, laid out 5 pixels inside
// its edges. The path of the book chosen last is kept in the hidden Edit3.
#include "Unit1.h"

#include "BookReadAloud.h"
#include "content/content.h"
#include "content/paths.h"
#include "page_parts.h"


namespace {
constexpr TColor kListGround = 0xB8D5E2;   // 226, 213, 184
constexpr TColor kTitleGround = 0x88B3BD;  // 189, 179, 136
constexpr TColor kListText = 0x004080;     // 128, 64, 0
constexpr TColor kBookGround = 0xB5DBCD;   // 205, 219, 181

// How far the book's text stands inside every edge of its view.
constexpr int kTextInset = 5;
}

void TForm1::createBooksPage(QWidget* page)
{
    Panel6 = PageParts::pagePanel(page);

    Image7 = new TImage(Panel6);
    Image7->setBounds(0, 0, 800, 600);

    SpeedButton17 = createReturnButton(Panel6, QStringLiteral("بازگشت"), true);

    ValueListEditor2 = new TValueListEditor(Panel6);
    ValueListEditor2->setFont(PageParts::tahoma(11));
    ValueListEditor2->setBiDiMode(bdRightToLeft);
    ValueListEditor2->setColor(kListGround);
    ValueListEditor2->setFixedColor(kTitleGround);
    ValueListEditor2->setFontColor(kListText);
    ValueListEditor2->setCtl3D(false);
    ValueListEditor2->setTitleCaptions({QStringLiteral("شماره"), QStringLiteral("نام كتاب")});
    ValueListEditor2->setDefaultRowHeight(18);
    ValueListEditor2->setColWidths(0, 60);
    ValueListEditor2->setGeometry(183, 27, 434, 136);

    // Tahoma 8 pt by default; right to left as the window is.
    RichEdit1 = new TRichEdit(Panel6);
    RichEdit1->setGeometry(36, 192, 736, 342);
    RichEdit1->setColor(kBookGround);
    RichEdit1->setBorderStyle(bsNone);
    RichEdit1->setBevelKind(bkTile);
    RichEdit1->setBevelInner(bvNone);
    RichEdit1->setCtl3D(false);
    RichEdit1->setHideSelection(false);

    Edit3 = new TEdit(Panel6);
    Edit3->setBounds(10, 142, 159, 21);
    Edit3->setVisible(false);

    ValueListEditor2->OnClick = [this](QObject* s) { ValueListEditor2Click(s); };
    BookReading = new BookReadAloud(RichEdit1, Panel6);
}

// Entry from the menu. The list is read again; the text, the current row and
// Edit3 stay from the last visit.
void TForm1::Image4Click(QObject*)
{
    Content::loadPicture(*Image7, Content::pageArtwork(pgBooks));
    MediaPlayer1->Close();
    ValueListEditor2->setStrings(Content::loadList(Content::kBookList));
    RichEdit1->setFormattingRect(RichEdit1->ClientRect().adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset));
    Notebook1->setPageIndex(pgBooks);
}

void TForm1::ValueListEditor2Click(QObject*)
{
    // A key that would lead outside the content root stops here, before
    // anything changes.
    Edit3->setText(Content::keyedName(Content::kBookPrefix, ValueListEditor2->Cells(0, ValueListEditor2->Row()), Content::kBookSuffix));
    BookReading->stop();
    RichEdit1->LoadFromFile(Edit3->Text());
}
