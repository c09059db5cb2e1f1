// The book page for readers: find with folding and the text's size, by real
// key and wheel events on the offscreen platform, over books of the disc's
// kind (code page 1256, the Arabic yeh and kaf).
#include "text_pages.h"

#include "viewer/BookPageKeys.h"
#include "viewer/FindBar.h"

#include "controls/TLabel.h"
#include "startup/translation.h"
#include "support/event_wait.h"
#include "support/qt_printers.h"
#include "support/user_input.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTranslator>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace {

using namespace TextPages;

const QString kList = QStringLiteral("dorvmatn\\listketab.txt");
// As the disc's books write it: Arabic yeh and kaf, a ZWNJ, a short vowel.
const QString kBody = QStringLiteral("علي به مدرسه رفت و كتاب علي را خواند. مادرِ علي\u200Cها را ديد.");
// As a Persian keyboard types it.
const QString kTyped = QStringLiteral("علی");

QString bookPath(int key)
{
    return QStringLiteral("dorvmatn\\ketab%1.rtf").arg(key);
}

class BookReading : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        writeContent(kList, listFile({QStringLiteral("1=كتاب اول"), QStringLiteral("2=كتاب دوم")}));
        writeContent(bookPath(1), persianRtf(QStringLiteral("كتاب علي"), kBody));
        click(form->Image4);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgBooks);
        bar = form->FindBar1;
        view = form->RichEdit1;
    }

    void TearDown() override
    {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::c());
        PageTest::TearDown();
    }

    void chooseBook(int row)
    {
        user::click(form->ValueListEditor2->viewport(), form->ValueListEditor2->cellRect(1, row).center());
    }

    // Text as a layout that writes it types it: one key per character.
    void typeText(const QString& text)
    {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, user::windowOf(form.get()), Qt::Key(c.toUpper().unicode()), QString(c), {});
    }

    // A key of the Persian layout with Ctrl, as X11 delivers it: the letter
    // the layout writes there, and the key's place as its scan code.
    void persianLayoutKey(char16_t letter, quint32 scanCode, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        QWindow* window = user::windowOf(form.get());
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QWindowSystemInterface::handleExtendedKeyEvent(window, type, letter, mods, scanCode, letter, 0x4,
                                                           QString(QChar(letter)));
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    QString count() const { return bar->countLabel()->Caption(); }

    QString hitText() const
    {
        const FoldedText::Hit hit = bar->currentHit();
        return view->document()->toRawText().mid(hit.start, hit.length);
    }

    FindBar* bar = nullptr;
    TRichEdit* view = nullptr;
};

TEST_F(BookReading, CtrlFFindsTheArabicYehWordTypedWithThePersianYehAndStepsRoundIt)
{
    chooseBook(1);
    view->setFocus();
    user::key(view, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->field()->hasFocus());
    // Over the text's lower edge, inside the view, clear of the page's controls.
    EXPECT_TRUE(view->geometry().contains(bar->geometry()));
    EXPECT_FALSE(bar->geometry().intersects(form->SpeedButton17->geometry()));
    EXPECT_FALSE(bar->geometry().intersects(form->ValueListEditor2->geometry()));

    typeText(kTyped);
    // The title's, the body's two and the one before a ZWNJ.
    ASSERT_EQ(bar->hitCount(), 4);
    EXPECT_EQ(count(), QStringLiteral("1 of 4"));
    EXPECT_EQ(hitText(), QStringLiteral("علي"));
    // Every hit highlighted, the current one apart.
    const QList<QTextEdit::ExtraSelection> shown = view->extraSelections();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.last().cursor.selectionStart(), bar->currentHit().start);
    EXPECT_NE(shown.last().format.background(), shown.first().format.background());

    const auto at = [&] { return bar->current(); };
    user::key(view, Qt::Key_Return);
    EXPECT_EQ(at(), 1);
    user::key(view, Qt::Key_F3);
    user::key(view, Qt::Key_F3);
    EXPECT_EQ(count(), QStringLiteral("4 of 4"));
    EXPECT_EQ(hitText(), QStringLiteral("علي\u200C")) << "the ZWNJ after the word is in the hit";
    user::key(view, Qt::Key_Enter);
    EXPECT_EQ(at(), 0) << "round to the first";
    user::key(view, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(at(), 3) << "round to the last";
    user::key(view, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(at(), 2);
    user::click(bar->previousButton());
    EXPECT_EQ(at(), 1);
    user::click(bar->nextButton());
    EXPECT_EQ(at(), 2);

    // Escape closes the bar, and its highlights go; the next goes to the menu.
    user::key(view, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(view->extraSelections().isEmpty());
    EXPECT_EQ(form->Notebook1->PageIndex(), pgBooks);
    EXPECT_TRUE(view->hasFocus()) << "the focus back where it was";
    user::key(view, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return form->Notebook1->PageIndex() == pgMenu; }, 5000));
}

// The view's other highlights (the sentence being read aloud) stay through
// the find's, and the find's go without them.
TEST_F(BookReading, OtherHighlightsStayThroughTheFinds)
{
    chooseBook(1);
    QTextEdit::ExtraSelection other;
    other.cursor = QTextCursor(view->document());
    other.cursor.setPosition(0);
    other.cursor.setPosition(3, QTextCursor::KeepAnchor);
    other.format.setBackground(Qt::yellow);
    view->setExtraSelections({other});
    view->setFocus();
    user::key(view, Qt::Key_F, Qt::ControlModifier);
    typeText(kTyped);
    ASSERT_EQ(bar->hitCount(), 4);
    EXPECT_EQ(view->extraSelections().size(), 5);
    EXPECT_EQ(view->extraSelections().first().format.background(), QBrush(Qt::yellow));
    user::key(view, Qt::Key_Escape);
    ASSERT_EQ(view->extraSelections().size(), 1);
    EXPECT_EQ(view->extraSelections().first().cursor.selectionEnd(), 3);
}

TEST_F(BookReading, TheCountSpeaksPersianUnderAPersianLocale)
{
    const QLocale persian(QLocale::Persian, QLocale::Iran);
    QLocale::setDefault(persian);
    ASSERT_TRUE(Startup::installTranslation(persian));
    chooseBook(1);
    user::key(view, Qt::Key_F, Qt::ControlModifier);
    typeText(QStringLiteral("كتاب"));
    EXPECT_EQ(count(), QStringLiteral("۱ از ۲"));
    // The field tells a screen reader the count (heard as it changes: e2e_find_access.py),
    // and its name and the buttons'.
    EXPECT_EQ(bar->field()->accessibleDescription(), count());
    EXPECT_FALSE(bar->field()->accessibleName().isEmpty());
    EXPECT_NE(bar->previousButton()->accessibleName(), bar->nextButton()->accessibleName());
    typeText(QStringLiteral("ژ"));
    EXPECT_EQ(count(), QStringLiteral("پیدا نشد"));
    EXPECT_EQ(bar->field()->accessibleDescription(), QStringLiteral("پیدا نشد"));
    for (int i = 0; i < 5; ++i)
        user::key(view, Qt::Key_Backspace);
    EXPECT_EQ(count(), QString()) << "nothing looked for, nothing said";
}

// Tab reaches the field and the buttons while the bar is open, between the
// text and the return button; closed, Tab passes it by.
TEST_F(BookReading, TabReachesTheBarsControlsWhileItIsOpen)
{
    chooseBook(1);
    user::key(view, Qt::Key_F, Qt::ControlModifier);
    QList<QWidget*> order;
    for (int i = 0; i < 4; ++i) {
        user::key(view, Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    EXPECT_EQ(order, (QList<QWidget*>{bar->previousButton(), bar->nextButton(), form->SpeedButton17,
                                      form->ValueListEditor2}));
    user::key(view, Qt::Key_Escape);
    view->setFocus();
    user::key(view, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->SpeedButton17);
}

// Under the Persian layout Ctrl and the key of F gives Ctrl+ب: the key's
// place opens the bar, the places of = and 0 change the text's size.
TEST_F(BookReading, KeysOfThePersianLayoutWorkByTheirPlace)
{
    chooseBook(1);
    view->setFocus();
    persianLayoutKey(u'ب', 33 + 8);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->field()->hasFocus());
    EXPECT_TRUE(bar->field()->Text().isEmpty()) << "the letter is not typed";
    user::key(view, Qt::Key_Escape);
    persianLayoutKey(u'=', 13 + 8);
    EXPECT_EQ(view->TextScale(), 110);
    persianLayoutKey(u'۰', 11 + 8);
    EXPECT_EQ(view->TextScale(), 100);
    // Without a place that names the key, the letter is only a letter.
    persianLayoutKey(u'ب', 0);
    EXPECT_FALSE(bar->isVisible());
}

// Find works in the book's own text while its layout is still going on,
// and a far hit is scrolled into view; a new book is looked through again.
TEST_F(BookReading, FindsInALongBookWhileItIsLaidOut)
{
    QStringList body;
    constexpr int kParagraphs = 3000;
    for (int i = 0; i < kParagraphs; ++i)
        body << QStringLiteral("بند شماره %1 از كتاب علي است و علي آن را خواند.").arg(i);
    writeContent(bookPath(2), persianRtf(QStringLiteral("كتاب بلند"), body));
    chooseBook(2);
    const QTextBlock last = view->document()->lastBlock();
    const bool laidOut = last.layout() && last.layout()->lineCount() > 0;
    user::key(view, Qt::Key_F, Qt::ControlModifier);
    typeText(kTyped);
    EXPECT_EQ(bar->hitCount(), 2 * kParagraphs);
    EXPECT_FALSE(laidOut) << "the book was laid out before the find: nothing shown about a find meanwhile";

    user::key(view, Qt::Key_Return, Qt::ShiftModifier);  // round to the last hit, at the end
    EXPECT_EQ(bar->current(), 2 * kParagraphs - 1);
    const int y = view->verticalScrollBar()->value();
    EXPECT_GT(y, 0);
    const QTextBlock block = view->document()->findBlock(bar->currentHit().start);
    const QRectF where = view->document()->documentLayout()->blockBoundingRect(block);
    EXPECT_GE(where.top(), y);
    EXPECT_LE(where.bottom(), y + view->viewport()->height()) << "the hit stands above the bar";
    // The hits of the lines in view, not all of them.
    const QList<QTextEdit::ExtraSelection> shown = view->extraSelections();
    EXPECT_GT(shown.size(), 2);
    EXPECT_LT(shown.size(), 100);
    for (const QTextEdit::ExtraSelection& selection : shown) {
        const QRectF line = view->document()->documentLayout()->blockBoundingRect(selection.cursor.block());
        EXPECT_TRUE(line.bottom() >= y && line.top() <= y + view->viewport()->height()) << line.top();
    }

    chooseBook(1);
    EXPECT_TRUE(waitUntil([&] { return bar->hitCount() == 4; }, 5000)) << bar->hitCount();
}

// Ctrl+Plus and Ctrl+Minus step the size, the line at the top staying there;
// Ctrl+0 and the wheel with Ctrl; the size stays for the next book.
TEST_F(BookReading, TextSizeStepsKeepTheTopLineAndStayForTheNextBook)
{
    QStringList body;
    for (int i = 0; i < 400; ++i)
        body << QStringLiteral("سطر %1 از كتاب.").arg(i);
    writeContent(bookPath(2), persianRtf(QStringLiteral("كتاب بلند"), body));
    chooseBook(2);
    const QTextBlock probe = view->document()->findBlock(view->document()->toRawText().indexOf(QStringLiteral("سطر 120 ")));
    view->showLineAtTop(probe.position());
    const int top = view->topLinePosition();
    ASSERT_EQ(top, probe.position());
    const auto lineHeight = [&] {
        const QTextBlock block = view->document()->findBlock(top);
        view->document()->documentLayout()->blockBoundingRect(block);
        return block.layout()->lineAt(0).height();
    };
    const qreal ownHeight = lineHeight();

    user::key(view, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(view->TextScale(), 110);
    EXPECT_GT(lineHeight(), ownHeight);
    EXPECT_EQ(view->topLinePosition(), top);
    user::key(view, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(view->TextScale(), 125);
    EXPECT_EQ(view->topLinePosition(), top);
    user::key(view, Qt::Key_Minus, Qt::ControlModifier);
    user::key(view, Qt::Key_Minus, Qt::ControlModifier);
    user::key(view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view->TextScale(), 90);
    EXPECT_LT(lineHeight(), ownHeight);
    EXPECT_EQ(view->topLinePosition(), top);
    user::key(view, Qt::Key_Minus, Qt::ControlModifier);
    user::key(view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view->TextScale(), 80) << "no smaller";
    user::key(view, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(view->TextScale(), 100);
    EXPECT_EQ(lineHeight(), ownHeight) << "its own size again";
    EXPECT_EQ(view->topLinePosition(), top);

    QWheelEvent wheel(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    const int scrolled = view->verticalScrollBar()->value();
    qApp->notify(view->viewport(), &wheel);
    EXPECT_EQ(view->TextScale(), 110);
    EXPECT_EQ(view->topLinePosition(), top) << "the wheel with Ctrl does not scroll";
    EXPECT_NE(view->verticalScrollBar()->value(), scrolled);
    for (int i = 0; i < 12; ++i)
        user::key(view, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(view->TextScale(), 300) << "no larger";
    // Laid out again at the view's width: every line within it.
    const QTextBlock block = view->document()->findBlock(top);
    for (int i = 0; i < block.layout()->lineCount(); ++i)
        EXPECT_LE(block.layout()->lineAt(i).naturalTextWidth(), view->viewport()->width());

    user::key(view, Qt::Key_0, Qt::ControlModifier);
    user::key(view, Qt::Key_Plus, Qt::ControlModifier);
    chooseBook(1);
    EXPECT_EQ(view->TextScale(), 110);
    const QTextBlock body1 = view->document()->begin().next();
    EXPECT_EQ(body1.begin().fragment().charFormat().font().pixelSize(), 14) << "10 pt, 13 pixels, made 110 %";
}

TEST(BookTextSizes, StepBetweenTheSizesAndStopAtTheEnds)
{
    EXPECT_EQ(BookPageKeys::steppedTextSize(100, 1), 110);
    EXPECT_EQ(BookPageKeys::steppedTextSize(100, -1), 90);
    EXPECT_EQ(BookPageKeys::steppedTextSize(300, 1), 300);
    EXPECT_EQ(BookPageKeys::steppedTextSize(80, -1), 80);
    EXPECT_EQ(BookPageKeys::steppedTextSize(120, 1), 125) << "a size between two steps";
    EXPECT_EQ(BookPageKeys::steppedTextSize(120, -1), 110);
}

}
