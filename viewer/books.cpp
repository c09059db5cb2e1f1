// Page 3 "ketab": the book reader. The upper half lists the books of
// "dorvmatn\listketab.txt"; choosing a row shows that book's rich text,
// "dorvmatn\ketab" + key + ".rtf", in the view below, laid out 5 pixels inside
// its edges. The path of the book chosen last is kept in the hidden Edit3.
// With the places kept (--resume), each book comes back at the line it was
// left at, and the page, after a restart, with the book read last.
#include "Unit1.h"

#include "BookPageKeys.h"
#include "BookReadAloud.h"
#include "FindBar.h"
#include "KeptPlaces.h"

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

    FindBar1 = new FindBar(Panel6, RichEdit1);
    BookKeys = new BookPageKeys(*this, *FindBar1);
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
    showKeptBook();
}

void TForm1::ValueListEditor2Click(QObject*)
{
    const QString shownBefore = bookShown_;
    keepBookPlace();
    // A key that would lead outside the content root stops here, before
    // anything changes.
    Edit3->setText(Content::keyedName(Content::kBookPrefix, ValueListEditor2->Cells(0, ValueListEditor2->Row()), Content::kBookSuffix));
    BookReading->stop();
    RichEdit1->LoadFromFile(Edit3->Text());
    bookShown_ = Edit3->Text();
    showKeptBookLine(shownBefore);
}

void TForm1::keepBookPlace()
{
    if (!kept_ || bookShown_.isEmpty())
        return;
    const int top = RichEdit1->topLinePosition();
    kept_->setEntry(KeptPlaces::kBooks, bookShown_, top > 0 ? QJsonValue(top) : QJsonValue());
    const int size = RichEdit1->TextScale();
    kept_->setValue(KeptPlaces::kTextSize, size != 100 ? QJsonValue(size) : QJsonValue());
    kept_->save();
}

void TForm1::showKeptBookLine(const QString& shownBefore)
{
    if (!kept_)
        return;
    kept_->setValue(KeptPlaces::kLastBook, bookShown_);
    kept_->save();
    // Chosen again, the book on show starts over at its top.
    if (bookShown_ == shownBefore)
        return;
    const int top = kept_->entry(KeptPlaces::kBooks, bookShown_).toInt(0);
    if (top > 0)
        RichEdit1->showLineAtTop(top);
}

// Within a run the page keeps its book and line, as every page keeps what it
// shows; after a restart the book chosen last comes back where it was left.
// It was chosen once already: a book that no longer loads is passed over
// without a word, the page as it would be without it.
void TForm1::showKeptBook()
{
    if (!kept_ || !bookShown_.isEmpty())
        return;
    // The text size of the last session, once, before the book is laid out;
    // snapped to the steps, as the file may have been edited by hand.
    if (!keptTextSizeShown_) {
        keptTextSizeShown_ = true;
        const int size = kept_->value(KeptPlaces::kTextSize).toInt(100);
        int step = BookPageKeys::kTextSizes[0];
        for (int each : BookPageKeys::kTextSizes)
            if (each <= size)
                step = each;
        RichEdit1->setTextScale(step);
    }
    const QString book = kept_->value(KeptPlaces::kLastBook).toString();
    for (int row = 1; !book.isEmpty() && row < ValueListEditor2->RowCount(); ++row) {
        if (Content::kBookPrefix + ValueListEditor2->Cells(0, row) + Content::kBookSuffix != book)
            continue;
        ValueListEditor2->selectRow(row);
        try {
            ValueListEditor2Click(ValueListEditor2);
        } catch (...) {
            kept_->setValue(KeptPlaces::kLastBook, QJsonValue());
        }
        return;
    }
}
