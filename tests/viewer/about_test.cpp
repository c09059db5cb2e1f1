// The about page on a real TForm1 over a content tree of its own, under a
// right-to-left system locale, and the text inset that sets it apart from
// the book view.
#include "text_pages.h"

#include "platform/controls/pixels.h"
#include "support/user_input.h"
#include "support/qt_printers.h"
#include "support/recorded_errors.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

namespace {

using namespace TextPages;

const QString kHeading[] = {QStringLiteral("درباره لوح"), QStringLiteral("سازندگان"), QStringLiteral("سپاس")};
const QString kBody = QStringLiteral("کار گروه سازندگان لوح");

QString aboutPath(int n)
{
    return QStringLiteral("dorvmatn\\about0%1.rtf").arg(n);
}

class AboutPage : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        writeContent(aboutPath(1), persianRtf(kHeading[0], kBody));
        // Saved as plain text: shown through the view's plain-text reading.
        writeContent(aboutPath(2), listFile({kHeading[1], kBody}));
        writeContent(aboutPath(3), persianRtf(kHeading[2], kBody));
    }

    void enter()
    {
        click(form->Image5);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgAbout) << RecordedErrors::take().join(u'\n').toStdString();
    }

    QString shown() const { return form->RichEdit2->Text(); }
};

TEST_F(AboutPage, FirstVisitShowsTheArtworkAndAnEmptyView)
{
    enter();

    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_FALSE(form->Image8->Picture().Empty());
    EXPECT_EQ(form->Image8->geometry(), QRect(0, 0, 800, 600));
    // One empty line, and nothing else.
    EXPECT_EQ(shown(), QStringLiteral("\n"));
    EXPECT_EQ(form->RichEdit2->geometry(), QRect(98, 72, 625, 413));
    EXPECT_EQ(grabbed(form->Panel8).pixel(form->RichEdit2->geometry().center()), rgb(179, 207, 223));
    // The text buttons in one row under the view, the first text's rightmost.
    EXPECT_EQ(form->SpeedButton19->geometry(), QRect(454, 489, 90, 19));
    EXPECT_EQ(form->SpeedButton20->geometry(), QRect(354, 489, 90, 19));
    EXPECT_EQ(form->SpeedButton21->geometry(), QRect(254, 489, 90, 19));
    for (TSpeedButton* button : {form->SpeedButton19, form->SpeedButton20, form->SpeedButton21})
        EXPECT_FALSE(button->ShowHint());
    // The return button carries its text but shows no tooltip.
    EXPECT_EQ(form->SpeedButton18->geometry(), QRect(35, 551, 29, 29));
    EXPECT_EQ(form->SpeedButton18->Hint(), QStringLiteral("بازگشت"));
    EXPECT_FALSE(form->SpeedButton18->ShowHint());
}

TEST_F(AboutPage, EachButtonShowsItsTextWhichStaysAcrossVisits)
{
    struct Case {
        TSpeedButton* button;
        QString text;
    };
    const Case cases[] = {
        {form->SpeedButton20, kHeading[1] + u'\n' + kBody + u'\n'},
        {form->SpeedButton21, persianRtfText(kHeading[2], kBody)},
        {form->SpeedButton19, persianRtfText(kHeading[0], kBody)},
    };
    enter();
    for (const Case& c : cases) {
        click(c.button);
        EXPECT_EQ(shown(), c.text);
    }
    // The plain text came in the view's default font.
    click(form->SpeedButton20);
    EXPECT_EQ(form->RichEdit2->document()->defaultFont().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(form->RichEdit2->document()->defaultFont().pixelSize(), 11);
    EXPECT_FALSE(form->RichEdit2->document()->begin().begin().fragment().charFormat().hasProperty(QTextFormat::FontFamilies));

    click(form->SpeedButton18);
    ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    enter();
    EXPECT_EQ(shown(), cases[0].text);
}

TEST_F(AboutPage, AClickLoadsItsTextAgainOverWhatWasTyped)
{
    enter();
    click(form->SpeedButton19);
    click(form->RichEdit2->viewport());
    user::type(form->RichEdit2, QStringLiteral("xyz"));
    ASSERT_TRUE(shown().contains(QStringLiteral("xyz")));

    click(form->SpeedButton19);
    EXPECT_EQ(shown(), persianRtfText(kHeading[0], kBody));
}

TEST_F(AboutPage, AMissingTextKeepsThePreviousOne)
{
    removeContent(aboutPath(3));
    enter();
    click(form->SpeedButton19);
    click(form->SpeedButton21);

    EXPECT_EQ(RecordedErrors::take(), QStringList{missingFileMessage(aboutPath(3))});
    EXPECT_EQ(shown(), persianRtfText(kHeading[0], kBody));
}

TEST_F(AboutPage, AMissingArtworkLeavesTheMenuPlaying)
{
    removeContent(QStringLiteral("dorvtarh\\tarh04.jpg"));

    click(form->Image5);

    EXPECT_EQ(RecordedErrors::take(), QStringList{missingFileMessage(QStringLiteral("dorvtarh\\tarh04.jpg"))});
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
}

// Where the ink of a view's text begins: how far below the view's top edge
// and left of its right edge (the text reads right to left), bevel included.
QPoint inkInset(TRichEdit* view)
{
    view->clearFocus();  // no caret
    const QImage image = grabbed(view);
    const QRgb ground = image.pixel(view->rect().center());
    const QRect bar(view->verticalScrollBar()->mapTo(view, QPoint(0, 0)), view->verticalScrollBar()->size());
    QPoint inset(view->width(), view->height());
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (!bar.contains(x, y) && std::abs(qGray(image.pixel(x, y)) - qGray(ground)) > 60) {
                inset.setX(std::min(inset.x(), view->width() - 1 - x));
                inset.setY(std::min(inset.y(), y));
            }
    return inset;
}

// The book view lays its text out 5 pixels inside its edges; the about view
// in its default rectangle, against its bevel. The same text in the same
// default font shows the difference without the glyphs' own bearings.
TEST_F(AboutPage, TheBookViewInsetsItsTextByFiveAndTheAboutViewNot)
{
    const QByteArray text = listFile({kBody, kBody});
    writeContent(QStringLiteral("dorvmatn\\listketab.txt"), listFile({QStringLiteral("1=") + kBody}));
    writeContent(QStringLiteral("dorvmatn\\ketab1.rtf"), text);
    writeContent(aboutPath(1), text);

    click(form->Image4);
    ASSERT_EQ(form->Notebook1->PageIndex(), pgBooks);
    TValueListEditor* list = form->ValueListEditor2;
    user::click(list->viewport(), list->cellRect(1, 1).center());
    const QRect client = form->RichEdit1->ClientRect();
    EXPECT_EQ(form->RichEdit1->FormattingRect(), client.adjusted(5, 5, -5, -5));
    const QPoint book = inkInset(form->RichEdit1);
    click(form->SpeedButton17);

    enter();
    click(form->SpeedButton19);
    EXPECT_EQ(form->RichEdit2->FormattingRect(), form->RichEdit2->ClientRect());
    const QPoint about = inkInset(form->RichEdit2);

    EXPECT_EQ(book - about, QPoint(5, 5));
    // Against the one-pixel bevel, less the letters' own room.
    EXPECT_GE(about.x(), 1);
    EXPECT_LE(about.x(), 3);
    EXPECT_GE(about.y(), 1);
    EXPECT_LE(about.y(), 4);
}

}
