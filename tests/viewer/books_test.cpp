// The book reader page on a real TForm1 over a content tree of its own, under
// a right-to-left system locale: real mouse, key and wheel events on the
// offscreen platform, real files read through the content layer.
#include "text_pages.h"

#include "platform/controls/pixels.h"
#include "support/user_input.h"
#include "support/qt_printers.h"
#include "support/recorded_errors.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

using namespace TextPages;

const QString kTitle1 = QStringLiteral("کتاب اول");
const QString kTitle2 = QStringLiteral("کتاب سوم");
const QString kTitle3 = QStringLiteral("کتاب هفتم");
const QString kNoKey = QStringLiteral("کتاب بدون شماره");
const QString kBody = QStringLiteral("سلام بر خوانندگان کتاب");

const QString kList = QStringLiteral("dorvmatn\\listketab.txt");

// The book list: keys 001, 3 and 07, and a line without "=".
const QStringList& standardList()
{
    static const QStringList lines{QStringLiteral("001=") + kTitle1, QStringLiteral("3=") + kTitle2,
                                   QStringLiteral("07=") + kTitle3, kNoKey};
    return lines;
}

QString bookPath(const QString& key)
{
    return QStringLiteral("dorvmatn\\ketab") + key + QStringLiteral(".rtf");
}

class BooksPage : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        writeContent(kList, listFile(standardList()));
        writeContent(bookPath(QStringLiteral("001")), persianRtf(kTitle1, kBody));
        writeContent(bookPath(QStringLiteral("3")), persianRtf(kTitle2, kBody));
        writeContent(bookPath(QStringLiteral("07")), persianRtf(kTitle3, kBody));
        writeContent(bookPath(QString()), persianRtf(kNoKey, kBody));
        // Every run of the choice, whatever set it off.
        list = form->ValueListEditor2;
        list->OnClick = [this, rule = list->OnClick](QObject* sender) {
            ++choices;
            rule(sender);
        };
    }

    void enter()
    {
        click(form->Image4);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgBooks) << RecordedErrors::take().join(u'\n').toStdString();
    }

    void clickRow(int row)
    {
        const QRect cell = list->cellRect(1, row);
        ASSERT_FALSE(cell.isEmpty()) << row;
        user::click(list->viewport(), cell.center());
    }

    QString shown() const { return form->RichEdit1->Text(); }

    TValueListEditor* list = nullptr;
    int choices = 0;
};

TEST_F(BooksPage, FirstEntryListsTheBooksWithTheFirstRowCurrentAndTheViewEmpty)
{
    enter();

    EXPECT_FALSE(form->Image7->Picture().Empty());
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_EQ(list->Strings(), standardList());
    EXPECT_EQ(list->Row(), 1);
    EXPECT_EQ(list->Cells(0, 0), QStringLiteral("شماره"));
    EXPECT_EQ(list->Cells(1, 0), QStringLiteral("نام كتاب"));
    EXPECT_EQ(list->Cells(0, 4), QString());
    EXPECT_EQ(list->Cells(1, 4), kNoKey);
    // Entering chose no book.
    EXPECT_EQ(choices, 0);
    EXPECT_EQ(shown(), QString());
    EXPECT_EQ(form->Edit3->Text(), QString());
    EXPECT_FALSE(form->Edit3->isVisible());
}

// The page's controls where the window description puts them, in its
// colours: the grid's title row, its rows, and the text view's ground.
TEST_F(BooksPage, ListAndViewStandWhereTheyBelongInTheirColours)
{
    QStringList many;
    for (int i = 1; i <= 12; ++i)
        many << QStringLiteral("%1=%2").arg(i).arg(kTitle1);
    writeContent(kList, listFile(many));
    enter();

    EXPECT_EQ(list->geometry(), QRect(183, 27, 434, 136));
    EXPECT_EQ(form->RichEdit1->geometry(), QRect(36, 192, 736, 342));
    EXPECT_EQ(form->SpeedButton17->geometry(), QRect(35, 551, 29, 29));
    EXPECT_EQ(form->Edit3->geometry(), QRect(10, 142, 159, 21));
    // Column 1 takes the client width less column 0 less 2; with a scroll bar
    // that is the 354 pixels of the window description.
    EXPECT_EQ(list->ColWidths(0), 60);
    EXPECT_EQ(list->ColWidths(1), 354);
    EXPECT_EQ(list->VisibleRowCount(), 6);
    EXPECT_TRUE(form->SpeedButton17->ShowHint());
    EXPECT_EQ(form->SpeedButton17->Hint(), QStringLiteral("بازگشت"));

    const QImage page = grabbed(form->Panel6);
    const QPoint origin = list->viewport()->mapTo(form->Panel6, QPoint(0, 0));
    // Mirrored: the number column stands at the right.
    EXPECT_GT(list->cellRect(0, 2).left(), list->cellRect(1, 2).left());
    EXPECT_EQ(page.pixel(origin + list->cellRect(1, 0).topLeft() + QPoint(3, 2)), rgb(189, 179, 136));
    EXPECT_EQ(page.pixel(origin + list->cellRect(0, 3).topLeft() + QPoint(3, 2)), rgb(226, 213, 184));
    EXPECT_EQ(page.pixel(form->RichEdit1->geometry().center()), rgb(205, 219, 181));
    // The text's darkest pixels are its colour, all but the smoothing.
    QRgb darkest = rgb(255, 255, 255);
    for (QRgb colour : coloursIn(page, list->cellRect(1, 2).translated(origin)))
        if (qGray(colour) < qGray(darkest))
            darkest = colour;
    EXPECT_NEAR(qRed(darkest), 128, 3);
    EXPECT_NEAR(qGreen(darkest), 64, 3);
    EXPECT_NEAR(qBlue(darkest), 0, 3);
}

TEST_F(BooksPage, ChoosingARowLoadsItsBookWithItsFormatting)
{
    enter();
    clickRow(1);

    EXPECT_EQ(choices, 1);
    EXPECT_EQ(form->Edit3->Text(), bookPath(QStringLiteral("001")));
    EXPECT_EQ(shown(), persianRtfText(kTitle1, kBody));
    const QTextDocument* document = form->RichEdit1->document();
    const QTextBlock title = document->begin();
    const QTextBlock body = title.next();
    EXPECT_EQ(title.blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(body.blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(title.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(body.begin().fragment().charFormat().fontWeight(), QFont::Bold);

    // On screen the body line starts at the right of the text area.
    QCoreApplication::processEvents();
    const QImage view = grabbed(form->RichEdit1->viewport());
    const QRect line = document->documentLayout()->blockBoundingRect(body).toRect();
    int rightmost = -1;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = 0; x < view.width(); ++x)
            if (qGray(view.pixel(x, y)) < 100)
                rightmost = std::max(rightmost, x);
    EXPECT_GT(rightmost, view.width() - 4) << "the body does not start at the right";
}

// The key is used verbatim: no padding, no trimming; a line without "=" and
// an empty list both name the bare "dorvmatn\ketab.rtf".
TEST_F(BooksPage, TheKeyOfTheChosenRowNamesTheBook)
{
    struct Case {
        int row;
        QString path;
        QString title;
    };
    const Case cases[] = {
        {2, QStringLiteral("dorvmatn\\ketab3.rtf"), kTitle2},
        {3, QStringLiteral("dorvmatn\\ketab07.rtf"), kTitle3},
        {4, QStringLiteral("dorvmatn\\ketab.rtf"), kNoKey},
        {1, QStringLiteral("dorvmatn\\ketab001.rtf"), kTitle1},
    };
    enter();
    for (const Case& c : cases) {
        clickRow(c.row);
        EXPECT_EQ(form->Edit3->Text(), c.path) << c.row;
        EXPECT_EQ(shown(), persianRtfText(c.title, kBody)) << c.row;
    }

    click(form->SpeedButton17);
    writeContent(kList, QByteArray());
    enter();
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Row(), 1);
    clickRow(1);
    EXPECT_EQ(form->Edit3->Text(), QStringLiteral("dorvmatn\\ketab.rtf"));
    EXPECT_EQ(shown(), persianRtfText(kNoKey, kBody));
}

TEST_F(BooksPage, AMissingBookShowsItsFullPathAndKeepsThePreviousText)
{
    removeContent(bookPath(QStringLiteral("07")));
    enter();
    clickRow(1);
    clickRow(3);

    EXPECT_EQ(RecordedErrors::take(), QStringList{missingFileMessage(bookPath(QStringLiteral("07")))});
    EXPECT_EQ(shown(), persianRtfText(kTitle1, kBody));
    EXPECT_EQ(form->Edit3->Text(), bookPath(QStringLiteral("07")));
    EXPECT_EQ(list->Row(), 3);
}

TEST_F(BooksPage, AKeyLeadingOutOfTheContentFolderOpensNothing)
{
    writeContent(QStringLiteral("secret.rtf"), persianRtf(kTitle3, kBody));
    writeContent(kList, listFile({QStringLiteral("001=") + kTitle1, QStringLiteral("\\..\\..\\secret=x"),
                                  QStringLiteral("/../../secret=x"), QStringLiteral("c:=x")}));
    enter();
    clickRow(1);
    for (int row : {2, 3, 4}) {
        clickRow(row);
        const QStringList errors = RecordedErrors::take();
        ASSERT_EQ(errors.size(), 1) << row;
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot open file \""))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].endsWith(QStringLiteral("The name leads outside the content folder"))) << errors[0].toStdString();
        EXPECT_EQ(form->Edit3->Text(), bookPath(QStringLiteral("001"))) << row;
        EXPECT_EQ(shown(), persianRtfText(kTitle1, kBody)) << row;
    }
}

TEST_F(BooksPage, AMissingListLeavesTheMenuSilentAndTheListAsItWas)
{
    enter();
    clickRow(2);
    click(form->SpeedButton17);
    ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);
    ASSERT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    form->Image7->Picture().clear();
    removeContent(kList);

    click(form->Image4);

    EXPECT_EQ(RecordedErrors::take(), QStringList{missingFileMessage(kList)});
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_FALSE(form->Image7->Picture().Empty());
    EXPECT_EQ(list->Strings(), standardList());
    EXPECT_EQ(list->Row(), 2);
}

TEST_F(BooksPage, AMissingArtworkLeavesTheMenuPlayingAndNothingRead)
{
    removeContent(QStringLiteral("dorvtarh\\tarh03.jpg"));
    writeContent(kList, listFile({QStringLiteral("9=") + kTitle1}));

    click(form->Image4);

    EXPECT_EQ(RecordedErrors::take(), QStringList{missingFileMessage(QStringLiteral("dorvtarh\\tarh03.jpg"))});
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    EXPECT_TRUE(form->Image7->Picture().Empty());
    EXPECT_TRUE(list->Strings().isEmpty());
}

TEST_F(BooksPage, APlainTextBookShowsInTheViewsDefaultFont)
{
    writeContent(bookPath(QStringLiteral("3")), listFile({kTitle2, kBody}));
    enter();
    clickRow(2);

    EXPECT_EQ(shown(), kTitle2 + u'\n' + kBody + u'\n');
    const QTextCharFormat format = form->RichEdit1->document()->begin().begin().fragment().charFormat();
    EXPECT_FALSE(format.hasProperty(QTextFormat::FontFamilies));
    EXPECT_FALSE(format.hasProperty(QTextFormat::FontPixelSize));
    EXPECT_EQ(form->RichEdit1->document()->defaultFont().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(form->RichEdit1->document()->defaultFont().pixelSize(), 11);
}

TEST_F(BooksPage, ReEntryShowsTheLastBookAndReadsTheListAgain)
{
    enter();
    clickRow(3);
    click(form->SpeedButton17);
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    QStringList renamed = standardList();
    renamed[0] = QStringLiteral("001=") + kTitle2;
    renamed.append(QStringLiteral("5=") + kTitle3);
    writeContent(kList, listFile(renamed));

    enter();

    EXPECT_EQ(list->Strings(), renamed);
    EXPECT_EQ(list->Row(), 3);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(shown(), persianRtfText(kTitle3, kBody));
    EXPECT_EQ(form->Edit3->Text(), bookPath(QStringLiteral("07")));
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
}

// Each wheel step over the focused list moves the selection one row and
// loads the book it reaches; keys alike, but a key that moves nothing loads
// nothing.
TEST_F(BooksPage, WheelAndKeysLoadEachBookPassedOver)
{
    enter();
    clickRow(1);
    ASSERT_TRUE(list->hasFocus());
    QStringList loaded;
    list->OnClick = [this, &loaded, rule = list->OnClick](QObject* sender) {
        rule(sender);
        loaded << form->Edit3->Text();
    };
    const QPoint over = list->cellRect(1, 2).center();

    user::wheel(list->viewport(), over, -120);
    user::wheel(list->viewport(), over, -240);
    EXPECT_EQ(list->Row(), 4);
    EXPECT_EQ(shown(), persianRtfText(kNoKey, kBody));
    user::wheel(list->viewport(), over, -120);  // the last row: no further
    user::wheel(list->viewport(), over, 120);
    user::key(list, Qt::Key_Home);
    user::key(list, Qt::Key_Up);                // the first row: no further
    user::key(list, Qt::Key_PageDown);

    EXPECT_EQ(loaded, (QStringList{bookPath(QStringLiteral("3")), bookPath(QStringLiteral("07")), bookPath(QString()),
                                   bookPath(QStringLiteral("07")), bookPath(QStringLiteral("001")), bookPath(QString())}));
    EXPECT_EQ(list->Row(), 4);
}

// Presses that choose no row load nothing: the title row, the area below the
// last row, a drag of a column border and the second press of a
// double-click. A click on the chosen row loads its file again.
TEST_F(BooksPage, OnlyAClickOnARowChoosesABook)
{
    enter();
    clickRow(2);
    ASSERT_EQ(choices, 1);
    ASSERT_EQ(list->ColWidths(1), 434 - 2 - 60 - 2);

    user::click(list->viewport(), list->cellRect(1, 0).center());
    const QRect last = list->cellRect(1, 4);
    user::click(list->viewport(), QPoint(last.center().x(), last.bottom() + 10));
    // Column 0's border in the title row: it moves, and only column 0 keeps
    // a new width; column 1's outer border springs back.
    const QRect number = list->cellRect(0, 0);
    const QPoint border(number.left() - 1, number.center().y());
    user::press(list->viewport(), border);
    user::move(list->viewport(), border - QPoint(10, 0));
    user::move(list->viewport(), border - QPoint(20, 0));
    user::release(list->viewport(), border - QPoint(20, 0));
    EXPECT_EQ(list->ColWidths(0), 80);
    EXPECT_EQ(list->ColWidths(1), 434 - 2 - 80 - 2);
    const QPoint outer(list->cellRect(1, 0).left(), number.center().y());
    user::press(list->viewport(), outer);
    user::move(list->viewport(), outer + QPoint(30, 0));
    user::release(list->viewport(), outer + QPoint(30, 0));
    EXPECT_EQ(list->ColWidths(1), 434 - 2 - 80 - 2);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(list->Row(), 2);

    writeContent(bookPath(QStringLiteral("07")), persianRtf(kTitle1, kBody));
    user::doubleClick(list->viewport(), list->cellRect(1, 3).center());
    EXPECT_EQ(choices, 2);
    EXPECT_EQ(shown(), persianRtfText(kTitle1, kBody));

    writeContent(bookPath(QStringLiteral("07")), persianRtf(kTitle3, kBody));
    clickRow(3);
    EXPECT_EQ(choices, 3);
    EXPECT_EQ(shown(), persianRtfText(kTitle3, kBody));
}

}
