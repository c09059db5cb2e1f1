// Reading a book aloud on the book page (F5) on a real TForm1: over a real
// speech-dispatcher with espeak-ng on a private bus and a null sound device
// (the ReadAloudEngine cases, labelled speech_engine), and with an engine
// that does not exist.
#include "text_pages.h"

#include "startup/translation.h"
#include "viewer/BookReadAloud.h"

#include "support/event_wait.h"
#include "support/recorded_errors.h"
#include "support/speech_session.h"
#include "support/user_input.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using namespace TextPages;

// Each wait on the real engine may last up to a minute, since a sentence's highlight can come late
// while the engine starts.
constexpr int kOpenMs = 60000;

const QString kTitle = QStringLiteral("کتاب اول");
const QString kBody = QStringLiteral("جمله اول کتاب است. جمله دوم بلندتر است؟ سوم");
const QString kOtherTitle = QStringLiteral("کتاب دوم");

class ReadAloud : public PageTest {
protected:
    // The list and the books are written before the menu item is clicked, so the page finds them
    // when it opens; row 1 is then chosen so each case starts with the first book shown.
    void SetUp() override
    {
        PageTest::SetUp();
        writeContent(QStringLiteral("dorvmatn\\listketab.txt"),
                     listFile({QStringLiteral("1=") + kTitle, QStringLiteral("2=") + kOtherTitle}));
        writeContent(QStringLiteral("dorvmatn\\ketab1.rtf"), persianRtf(kTitle, kBody));
        writeContent(QStringLiteral("dorvmatn\\ketab2.rtf"), persianRtf(kOtherTitle, kBody));
        click(form->Image4);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgBooks);
        chooseRow(1);
        ASSERT_TRUE(form->RichEdit1->Text().startsWith(kTitle));
    }

    // A real mouse click at the centre of the title's cell in the list's viewport, so the book is
    // chosen as a user chooses it.
    void chooseRow(int row)
    {
        TValueListEditor* list = form->ValueListEditor2;
        user::click(list->viewport(), list->cellRect(1, row).center());
    }

    // The text the page highlights as being read; empty when none.
    QString highlighted() const
    {
        // Returns the first extra selection that covers text; the read-aloud highlight is the one
        // these cases look for.
        for (const QTextEdit::ExtraSelection& s : form->RichEdit1->extraSelections()) {
            if (s.cursor.hasSelection())
                return s.cursor.selectedText();
        }
        return {};
    }

    QString described() const
    {
        // The view's accessible description is where the reader's state is told, as
        // BookReadAloud::stateText gives it.
        return QAccessible::queryAccessibleInterface(form->RichEdit1)->text(QAccessible::Description);
    }

    void f5() { user::key(form.get(), Qt::Key_F5); }

    // The page's reader, on an engine that does not exist.
    void useMissingEngine()
    {
        // The page's reader is replaced before any F5, so that key reaches a reader whose engine
        // cannot be found.
        delete form->BookReading;
        form->BookReading = new BookReadAloud(form->RichEdit1, form->Panel6, QStringLiteral("no-such-engine"));
    }

    // The sentences of the book shown, as the page reads them.
    QStringList sentences() const
    {
        // Split with the page's own Sentences, so the expected order follows the page's splitting
        // and not a copy of it.
        const QString text = form->RichEdit1->Text();
        QStringList out;
        for (const Sentences::Span& s : Sentences::sentencesFrom(text))
            out << text.mid(s.start, s.length);
        return out;
    }
};

class ReadAloudEngine : public ReadAloud {
protected:
    // One speech session serves the whole suite, started once and deleted after its last case.
    static void SetUpTestSuite() { session = new SpeechSession; }
    static void TearDownTestSuite() { delete std::exchange(session, nullptr); }
    void SetUp() override
    {
        // Checked before the page is built, so an engine that failed to start is reported with its
        // own error.
        ASSERT_TRUE(session->ok()) << session->error().toStdString();
        ReadAloud::SetUp();
    }
    static SpeechSession* session;
};
SpeechSession* ReadAloudEngine::session = nullptr;

TEST_F(ReadAloudEngine, F5ReadsFromTheTopSentenceBySentencePausesAndStopsOnLeaving)
{
    // The title, then the body's three sentences.
    const QStringList read = sentences();
    ASSERT_EQ(read.size(), 4) << read.join(u'|').toStdString();
    ASSERT_EQ(read[0], kTitle);
    f5();
    EXPECT_EQ(described(), BookReadAloud::stateText(SpeechReader::State::Reading));
    // The wait also ends on a recorded error, so a failing engine shows its messages instead of
    // timing out with no cause.
    ASSERT_TRUE(waitUntil([&] { return highlighted() == kTitle || !RecordedErrors::messages().isEmpty(); }, kOpenMs))
        << RecordedErrors::take().join(u'\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return highlighted() == read[1]; }, kOpenMs));
    ASSERT_TRUE(waitUntil([&] { return highlighted() == read[2]; }, kOpenMs));

    // F5 pauses while reading and keeps the current sentence highlighted; pressed again, it goes
    // on from there.
    f5();
    EXPECT_EQ(described(), BookReadAloud::stateText(SpeechReader::State::Paused));
    EXPECT_EQ(highlighted(), read[2]);
    f5();
    EXPECT_EQ(described(), BookReadAloud::stateText(SpeechReader::State::Reading));
    ASSERT_TRUE(waitUntil([&] { return highlighted() == read[3]; }, kOpenMs));

    // Read to the end: stopped, the highlight gone.
    ASSERT_TRUE(waitUntil([&] { return highlighted().isEmpty(); }, kOpenMs));
    EXPECT_EQ(described(), BookReadAloud::stateText(SpeechReader::State::Stopped));

    // Again, then leaving the page stops it.
    f5();
    ASSERT_TRUE(waitUntil([&] { return highlighted() == kTitle; }, kOpenMs));
    // Leaving by the page's return button stops the reader and clears its highlight.
    click(form->SpeedButton17);
    ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_EQ(form->BookReading->reader().state(), SpeechReader::State::Stopped);
    EXPECT_TRUE(highlighted().isEmpty());
}

TEST_F(ReadAloudEngine, ChoosingAnotherBookStopsAndF5ReadsFromTheFirstLineInView)
{
    f5();
    ASSERT_TRUE(waitUntil([&] { return !highlighted().isEmpty(); }, kOpenMs)) << RecordedErrors::take().join(u'\n').toStdString();
    // Choosing another book stops reading and clears its highlight.
    chooseRow(2);
    ASSERT_TRUE(form->RichEdit1->Text().startsWith(kOtherTitle));
    EXPECT_EQ(form->BookReading->reader().state(), SpeechReader::State::Stopped);
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_EQ(described(), BookReadAloud::stateText(SpeechReader::State::Stopped));

    // Scrolled so that the title's line is out of view: F5 starts below it.
    QTextEdit* view = form->RichEdit1;
    // Eight lines repeated four times, with the last line of each repeat ending in a newline.
    // Block 8 is the second "سطر یک" and block 9 the second "سطر دو".
    view->setPlainText(QStringLiteral("سطر یک\nسطر دو\nسطر سه\nسطر چهار\nسطر پنج\nسطر شش\nسطر هفت\nسطر هشت\n")
                           .repeated(4));
    ASSERT_GT(view->verticalScrollBar()->maximum(), 0);
    // The block's top in the viewport plus the present scroll is its top in the document, so block
    // 9 becomes the first line in view.
    view->verticalScrollBar()->setValue(view->cursorRect(QTextCursor(view->document()->findBlockByNumber(9))).top()
                                        + view->verticalScrollBar()->value());
    f5();
    ASSERT_TRUE(waitUntil([&] { return !highlighted().isEmpty(); }, kOpenMs));
    EXPECT_EQ(highlighted(), QStringLiteral("سطر دو"));
    // Stopped so the engine is not left speaking into the next case.
    form->BookReading->stop();
}

TEST_F(ReadAloud, WithoutAnEngineOneMessageAndNothingElseChanges)
{
    useMissingEngine();
    const QString text = form->RichEdit1->Text();
    // The text and scroll are taken before F5 to show that a missing engine changes neither.
    const int scroll = form->RichEdit1->verticalScrollBar()->value();
    f5();
    ASSERT_TRUE(waitUntil([&] { return !RecordedErrors::messages().isEmpty(); }, 10000));
    // A short wait after the first message lets any second one arrive before the list is checked
    // for exactly one.
    pump(100);
    EXPECT_EQ(RecordedErrors::take(), QStringList{BookReadAloud::unavailableMessage()});
    EXPECT_EQ(form->BookReading->reader().state(), SpeechReader::State::Stopped);
    EXPECT_TRUE(highlighted().isEmpty());
    EXPECT_EQ(form->RichEdit1->Text(), text);
    EXPECT_EQ(form->RichEdit1->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(form->Notebook1->PageIndex(), pgBooks);
}

// Last: the translation stays installed for the rest of the program.
TEST_F(ReadAloud, WithoutAnEngineTheMessageIsPersianUnderAPersianLocale)
{
    ASSERT_TRUE(Startup::installTranslation(QLocale(QLocale::Persian, QLocale::Iran)));
    useMissingEngine();
    f5();
    ASSERT_TRUE(waitUntil([&] { return !RecordedErrors::messages().isEmpty(); }, 10000));
    // The engine names are wrapped in Unicode isolates (U+2068, U+2069), so the Latin names keep
    // their own order inside the right-to-left sentence.
    EXPECT_EQ(RecordedErrors::take(),
              QStringList{QStringLiteral("خواندن با صدا ممکن نیست: هیچ موتور گفتاری با صدایی پیدا نشد "
                                         "(\u2068speech-dispatcher\u2069 با \u2068espeak-ng\u2069)")});
    EXPECT_EQ(described(), QStringLiteral("خواندن با صدا ایستاد"));
}

}
