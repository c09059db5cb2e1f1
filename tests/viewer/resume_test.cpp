// The places kept with --resume: the store the viewer keeps them in, and the
// lessons' positions and the books' lines across real restarts of the viewer
// (started as the program starts it), driven by real clicks and keys, with
// the state folder in a scratch folder of the test.
#include "viewer/KeptPlaces.h"
#include "viewer/PlaybackKeys.h"
#include "viewer/Unit1.h"
#include "support/viewer_pages.h"

#include "content/disc_identity.h"
#include "controls/bidi.h"
#include "support/content_files.h"
#include "support/content_tree.h"
#include "support/event_wait.h"
#include "support/qt_printers.h"
#include "support/recorded_errors.h"
#include "support/scoped.h"
#include "support/stderr_capture.h"
#include "support/user_input.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

const QString kLesson1 = QStringLiteral("KERIV 001.mp3");
const QString kLesson2 = QStringLiteral("KERIV 002.mp3");
const QString kLesson3 = QStringLiteral("KERIV 003.mp3");
const QString kBook1 = QStringLiteral("dorvmatn\\ketab001.rtf");
const QString kBook2 = QStringLiteral("dorvmatn\\ketab002.rtf");

QByteArray longBook()
{
    QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs20 ");
    for (int i = 1; i <= 300; ++i)
        rtf += "Paragraph " + QByteArray::number(i) + ": words that fill a line of the view and run on to the next one.\\par\r\n";
    return rtf + "}\r\n";
}

// The content tree, the working directory of the whole run: lessons of 10 s,
// 10 s and 2 s, a long book and a short one.
const auto* const kContent = ContentTree::add([](const QString& root) {
    ContentTree::writeMenuFiles(root);
    ContentFiles::writePicture(QStringLiteral("dorvtarh/tarh01.jpg"), {800, 600}, QColor(40, 60, 90));
    ContentFiles::writePicture(QStringLiteral("dorvtarh/tarh03.jpg"), {800, 600}, QColor(90, 60, 40));
    ContentTree::writeTone(kLesson1, 10);
    ContentTree::writeTone(kLesson2, 10);
    ContentTree::writeTone(kLesson3, 2);
    ContentFiles::write(QStringLiteral("dorvmatn/navarha.txt"), "001=One\r\n002=Two\r\n003=Three\r\n");
    ContentFiles::write(QStringLiteral("dorvmatn/listketab.txt"), "001=Long\r\n002=Short\r\n");
    ContentFiles::write(QStringLiteral("dorvmatn/ketab001.rtf"), longBook());
    ContentFiles::write(QStringLiteral("dorvmatn/ketab002.rtf"), "{\\rtf1\\ansi Short book\\par}\r\n");
}, ContentTree::WorkIn::Tree);

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below a folder, relative to it.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

int lineCount(const QString& text)
{
    return int(text.count(u'\n'));
}

class StateHome : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    QString stateFile() const { return home.filePath(QStringLiteral("kestrun/places.json")); }

    QTemporaryDir home;
    ScopedEnv env{"XDG_STATE_HOME", home.path().toLocal8Bit()};
};

// The store alone.
using KeptPlacesStore = StateHome;

TEST_F(KeptPlacesStore, KeepsEachDiscApartAndTheFileSmall)
{
    {
        KeptPlaces a(QStringLiteral("disc-a"));
        EXPECT_EQ(a.filePath(), stateFile());
        a.setValue(KeptPlaces::kLastLesson, kLesson2);
        for (int i = 0; i < KeptPlaces::kMaxNames + 10; ++i)
            a.setEntry(KeptPlaces::kLessons, QString::number(i), i + 1);
        a.setEntry(KeptPlaces::kLessons, QStringLiteral("3"), QJsonValue());   // removed
        ASSERT_TRUE(a.save());
    }
    KeptPlaces b(QStringLiteral("disc-b"));
    EXPECT_TRUE(b.value(KeptPlaces::kLastLesson).isUndefined()) << "another disc's record";
    b.setValue(KeptPlaces::kSpeed, 1.25);
    ASSERT_TRUE(b.save());

    const KeptPlaces a(QStringLiteral("disc-a"));
    EXPECT_EQ(a.value(KeptPlaces::kLastLesson).toString(), kLesson2);
    // The names used last are kept, the first ones dropped.
    EXPECT_EQ(a.entry(KeptPlaces::kLessons, QString::number(KeptPlaces::kMaxNames + 9)).toInt(), KeptPlaces::kMaxNames + 10);
    EXPECT_EQ(a.entry(KeptPlaces::kLessons, QStringLiteral("10")).toInt(), 11);
    EXPECT_TRUE(a.entry(KeptPlaces::kLessons, QStringLiteral("9")).isUndefined());
    EXPECT_TRUE(a.entry(KeptPlaces::kLessons, QStringLiteral("3")).isUndefined());
    EXPECT_EQ(KeptPlaces(QStringLiteral("disc-b")).value(KeptPlaces::kSpeed).toDouble(), 1.25);

    // The discs used last are kept.
    for (int i = 0; i < KeptPlaces::kMaxDiscs; ++i) {
        KeptPlaces disc(QStringLiteral("disc-%1").arg(i));
        disc.setValue(KeptPlaces::kLastBook, kBook1);
        ASSERT_TRUE(disc.save());
    }
    EXPECT_TRUE(KeptPlaces(QStringLiteral("disc-b")).value(KeptPlaces::kSpeed).isUndefined());
    EXPECT_EQ(KeptPlaces(QStringLiteral("disc-1")).value(KeptPlaces::kLastBook).toString(), kBook1);
    const QJsonObject file = QJsonDocument::fromJson(contentsOf(stateFile())).object();
    EXPECT_EQ(file.value(QStringLiteral("discs")).toArray().size(), KeptPlaces::kMaxDiscs);
    EXPECT_LT(QFileInfo(stateFile()).size(), 64 * 1024);
}

// One line on the standard error for a file that is not ours, however often
// the viewer saves; the next save writes ours in its place.
TEST_F(KeptPlacesStore, DamagedOrForeignFileIsToldOnceAndReplaced)
{
    const QByteArray cases[] = {
        "{\"format\": \"kestrun-kept-places\", \"version\": 1, \"discs\": [{\"disc\": \"x\", \"lastLesson\": \"KE",
        QByteArray("\0\1\2\3garbage", 11),
        "{\"format\": \"someone-else\", \"version\": 1}",
        "{\"format\": \"kestrun-kept-places\", \"version\": 9}",
        "[\"kestrun-kept-places\"]",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        ContentFiles::write(stateFile(), bytes);
        StderrCapture err;
        {
            KeptPlaces kept(QStringLiteral("x"));
            EXPECT_TRUE(kept.value(KeptPlaces::kLastLesson).isUndefined());
            kept.setValue(KeptPlaces::kLastLesson, kLesson1);
            ASSERT_TRUE(kept.save());
            kept.setValue(KeptPlaces::kLastLesson, kLesson2);
            ASSERT_TRUE(kept.save());
        }
        const QString told = err.text();
        EXPECT_EQ(lineCount(told), 1) << told.toStdString();
        EXPECT_TRUE(told.startsWith(QStringLiteral("kestrav: "))) << told.toStdString();
        EXPECT_TRUE(told.contains(stateFile())) << told.toStdString();
        const StateFile::Contents now = StateFile(stateFile(), KeptPlaces::kFormat, KeptPlaces::kVersion).read();
        EXPECT_EQ(now.outcome, StateFile::Outcome::Read);
        EXPECT_EQ(KeptPlaces(QStringLiteral("x")).value(KeptPlaces::kLastLesson).toString(), kLesson2);
    }
}

// A place that cannot be written (here a file stands where the folder would,
// which stops root too) is told once, and nothing else changes.
TEST_F(KeptPlacesStore, UnwritableFileIsToldOnce)
{
    ContentFiles::write(home.filePath(QStringLiteral("kestrun")), "not a folder");
    StderrCapture err;
    KeptPlaces kept(QStringLiteral("x"));
    for (int i = 1; i <= 3; ++i) {
        kept.setEntry(KeptPlaces::kLessons, kLesson1, i * 1000);
        EXPECT_FALSE(kept.save());
    }
    const QString told = err.text();
    EXPECT_EQ(lineCount(told), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(stateFile())) << told.toStdString();
    EXPECT_EQ(kept.entry(KeptPlaces::kLessons, kLesson1).toInt(), 3000);
}

// What identifies a disc: its folder's name and its two lists' bytes.
TEST(DiscIdentity, FolderNameAndListBytes)
{
    QTemporaryDir scratch;
    const auto disc = [&](const QString& folder, const QByteArray& lessons, const QString& listFolder = QStringLiteral("dorvmatn")) {
        const QString root = scratch.filePath(folder);
        ContentFiles::write(root + u'/' + listFolder + QStringLiteral("/navarha.txt"), lessons);
        ContentFiles::write(root + u'/' + listFolder + QStringLiteral("/listketab.txt"), "001=Book\r\n");
        return Content::discIdentity(root);
    };
    const QString first = disc(QStringLiteral("a/DISC"), "001=One\r\n");
    EXPECT_EQ(first.size(), 64);
    EXPECT_EQ(disc(QStringLiteral("b/DISC"), "001=One\r\n"), first) << "the same disc mounted elsewhere";
    EXPECT_EQ(disc(QStringLiteral("c/DISC"), "001=One\r\n", QStringLiteral("DORVMATN")), first) << "names without regard to case";
    EXPECT_NE(disc(QStringLiteral("d/DISC"), "001=Onf\r\n"), first) << "one byte of a list";
    EXPECT_NE(disc(QStringLiteral("e/COPY"), "001=One\r\n"), first) << "another folder name";
    EXPECT_NE(Content::discIdentity(scratch.filePath(QStringLiteral("nothing"))), first);
}

// The viewer, restarted as a user restarts it.
class KeptPlacesRun : public StateHome {
protected:
    void SetUp() override
    {
        StateHome::SetUp();
        RecordedErrors::clear();
    }

    void TearDown() override
    {
        form.reset();
        setSystemRightToLeftOverride(std::nullopt);
        EXPECT_EQ(RecordedErrors::take(), QStringList());
    }

    // The viewer closed, if it runs, and started again.
    void start(bool resume)
    {
        form.reset();
        form = ViewerPages::start({.pageAreaAtOrigin = true, .resume = resume});
        ASSERT_TRUE(form->MediaPlayer1->isOpen());
    }

    void clickRow(TValueListEditor* list, int row)
    {
        const QRect cell = list->cellRect(1, row);
        ASSERT_FALSE(cell.isEmpty()) << row;
        user::click(list->viewport(), cell.center());
    }

    // Plays the lesson of the row until it stands past ms.
    void playPast(int row, int ms)
    {
        clickRow(form->ValueListEditor1, row);
        ASSERT_TRUE(form->MediaPlayer2->isOpen()) << RecordedErrors::take().join(u'\n').toStdString();
        ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer2->Position() >= ms; }, 20000)) << form->MediaPlayer2->Position();
    }

    int keptPosition(const QString& lesson) const
    {
        return form->keptPlaces()->entry(KeptPlaces::kLessons, lesson).toInt(-1);
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(KeptPlacesRun, LessonContinuesThreeSecondsBeforeWhereItWasLeft)
{
    start(true);
    ViewerPages::enter(*form, pgLessons);
    playPast(2, 5000);
    ViewerPages::backToMenu(*form);   // leaving the page
    const int left = keptPosition(kLesson2);
    EXPECT_GE(left, 5000);
    EXPECT_LT(left, 9500);
    EXPECT_TRUE(QFileInfo::exists(stateFile()));

    start(true);
    ViewerPages::enter(*form, pgLessons);
    EXPECT_EQ(form->ValueListEditor1->Row(), 2) << "the lesson heard last is selected";
    EXPECT_FALSE(form->MediaPlayer2->isOpen()) << "and not started";
    clickRow(form->ValueListEditor1, 2);
    ASSERT_TRUE(form->MediaPlayer2->isOpen());
    const int from = form->MediaPlayer2->Position();
    EXPECT_GE(from, left - 3000 - 50);
    EXPECT_LT(from, left - 3000 + 600);
    ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer2->Position() > from + 300; }, 10000)) << "it plays on from there";

    // Chosen again while it plays, the lesson starts over, as without --resume.
    clickRow(form->ValueListEditor1, 2);
    EXPECT_LT(form->MediaPlayer2->Position(), 600);
}

// Another lesson chosen, and the viewer closed on the page, keep the place
// of the lesson left; a lesson heard to its end starts over.
TEST_F(KeptPlacesRun, AnotherLessonOrClosingKeepsThePlace)
{
    start(true);
    ViewerPages::enter(*form, pgLessons);
    playPast(2, 3500);
    playPast(1, 4000);
    const int left2 = keptPosition(kLesson2);
    EXPECT_GE(left2, 3500);
    form.reset();   // closed while the first lesson plays

    start(true);
    const int left1 = keptPosition(kLesson1);
    EXPECT_GE(left1, 4000);
    ViewerPages::enter(*form, pgLessons);
    EXPECT_EQ(form->ValueListEditor1->Row(), 1);
    clickRow(form->ValueListEditor1, 2);
    EXPECT_GE(form->MediaPlayer2->Position(), left2 - 3000 - 50);
    EXPECT_LT(form->MediaPlayer2->Position(), left2 - 3000 + 600);
    clickRow(form->ValueListEditor1, 1);
    EXPECT_GE(form->MediaPlayer2->Position(), left1 - 3000 - 50);
    EXPECT_LT(form->MediaPlayer2->Position(), left1 - 3000 + 600);

    // Heard to its end.
    clickRow(form->ValueListEditor1, 3);
    ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer2->Position() >= form->MediaPlayer2->Length(); }, 20000));
    ViewerPages::backToMenu(*form);
    EXPECT_EQ(keptPosition(kLesson3), -1);
    start(true);
    ViewerPages::enter(*form, pgLessons);
    EXPECT_EQ(form->ValueListEditor1->Row(), 3);
    clickRow(form->ValueListEditor1, 3);
    EXPECT_LT(form->MediaPlayer2->Position(), 600);
}

// Under a right-to-left locale, as on the disc's systems.
TEST_F(KeptPlacesRun, BookComesBackAtItsLine)
{
    setSystemRightToLeftOverride(true);
    start(true);
    ViewerPages::enter(*form, pgBooks);
    TRichEdit* text = form->RichEdit1;
    clickRow(form->ValueListEditor2, 1);
    ASSERT_TRUE(text->Text().startsWith(QStringLiteral("Paragraph 1:")));
    user::click(text->viewport(), text->viewport()->rect().center());
    for (int i = 0; i < 5; ++i)
        user::key(text, Qt::Key_PageDown);
    const int top = text->topLinePosition();
    EXPECT_GT(top, 1000);

    // Each book keeps its own line.
    clickRow(form->ValueListEditor2, 2);
    ASSERT_TRUE(text->Text().startsWith(QStringLiteral("Short book")));
    clickRow(form->ValueListEditor2, 1);
    EXPECT_EQ(text->topLinePosition(), top);
    user::click(text->viewport(), text->viewport()->rect().center());
    for (int i = 0; i < 3; ++i)
        user::key(text, Qt::Key_PageDown);
    const int further = text->topLinePosition();
    EXPECT_GT(further, top);
    ViewerPages::backToMenu(*form);

    start(true);
    ViewerPages::enter(*form, pgBooks);
    text = form->RichEdit1;
    EXPECT_EQ(form->ValueListEditor2->Row(), 1);
    ASSERT_TRUE(text->Text().startsWith(QStringLiteral("Paragraph 1:")));
    EXPECT_EQ(text->topLinePosition(), further);
    // The line stands at the top of the view, as it stood.
    QTextCursor kept(text->document());
    kept.setPosition(further);
    EXPECT_LE(std::abs(text->cursorRect(kept).top()), 1);

    // The short book chosen last comes back at its top, in a viewer closed on
    // the page.
    clickRow(form->ValueListEditor2, 2);
    form.reset();
    start(true);
    ViewerPages::enter(*form, pgBooks);
    EXPECT_EQ(form->ValueListEditor2->Row(), 2);
    EXPECT_TRUE(form->RichEdit1->Text().startsWith(QStringLiteral("Short book")));
}

// The speed chosen by its keys comes back after a restart, for the next
// lesson; back at 1 it is kept as no speed at all.
TEST_F(KeptPlacesRun, SpeedComesBack)
{
    start(true);
    ViewerPages::enter(*form, pgLessons);
    user::key(form->ValueListEditor1, Qt::Key_Up, Qt::ControlModifier);
    user::key(form->ValueListEditor1, Qt::Key_Up, Qt::ControlModifier);
    ASSERT_DOUBLE_EQ(form->playbackKeys->speed(), 1.25);
    ViewerPages::backToMenu(*form);

    start(true);
    ViewerPages::enter(*form, pgLessons);
    EXPECT_DOUBLE_EQ(form->playbackKeys->speed(), 1.25);
    clickRow(form->ValueListEditor1, 2);
    EXPECT_DOUBLE_EQ(form->MediaPlayer2->Rate(), 1.25);
    user::key(form->ValueListEditor1, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_FALSE(contentsOf(stateFile()).contains("\"speed\""));
    start(true);
    ViewerPages::enter(*form, pgLessons);
    EXPECT_DOUBLE_EQ(form->playbackKeys->speed(), 1.0);
}

// The text size chosen by its keys comes back after a restart, for the
// book on show and the next; its line still at the top.
TEST_F(KeptPlacesRun, TextSizeComesBack)
{
    start(true);
    ViewerPages::enter(*form, pgBooks);
    clickRow(form->ValueListEditor2, 1);
    TRichEdit* text = form->RichEdit1;
    user::click(text->viewport(), text->viewport()->rect().center());
    for (int i = 0; i < 3; ++i)
        user::key(text, Qt::Key_PageDown);
    user::key(text, Qt::Key_Plus, Qt::ControlModifier);
    user::key(text, Qt::Key_Plus, Qt::ControlModifier);
    const int size = text->TextScale();
    ASSERT_GT(size, 100);
    const int top = text->topLinePosition();
    ViewerPages::backToMenu(*form);

    start(true);
    ViewerPages::enter(*form, pgBooks);
    EXPECT_EQ(form->RichEdit1->TextScale(), size);
    EXPECT_EQ(form->RichEdit1->topLinePosition(), top);
    clickRow(form->ValueListEditor2, 2);
    EXPECT_EQ(form->RichEdit1->TextScale(), size) << "for every book";

    // Back to its own size, it is kept as no size at all.
    user::click(form->RichEdit1->viewport(), form->RichEdit1->viewport()->rect().center());
    user::key(form->RichEdit1, Qt::Key_0, Qt::ControlModifier);
    ViewerPages::backToMenu(*form);
    start(true);
    ViewerPages::enter(*form, pgBooks);
    EXPECT_EQ(form->RichEdit1->TextScale(), 100);
}

// Without --resume nothing is read or written: a kept file stays as it was
// and leads nowhere, and with none, none appears.
TEST_F(KeptPlacesRun, WithoutResumeNothingIsReadOrWritten)
{
    {
        KeptPlaces kept(Content::discIdentity(QDir::currentPath()));
        kept.setValue(KeptPlaces::kLastLesson, kLesson2);
        kept.setEntry(KeptPlaces::kLessons, kLesson2, 6000);
        kept.setValue(KeptPlaces::kLastBook, kBook2);
        ASSERT_TRUE(kept.save());
    }
    const QByteArray before = contentsOf(stateFile());
    const QDateTime modified = QFileInfo(stateFile()).lastModified();

    start(false);
    EXPECT_EQ(form->keptPlaces(), nullptr);
    ViewerPages::enter(*form, pgLessons);
    EXPECT_EQ(form->ValueListEditor1->Row(), 1);
    clickRow(form->ValueListEditor1, 2);
    EXPECT_LT(form->MediaPlayer2->Position(), 600) << "from its start";
    ViewerPages::enter(*form, pgBooks);
    EXPECT_TRUE(form->RichEdit1->Text().isEmpty());
    clickRow(form->ValueListEditor2, 1);
    ViewerPages::backToMenu(*form);
    form.reset();
    EXPECT_EQ(contentsOf(stateFile()), before);
    EXPECT_EQ(QFileInfo(stateFile()).lastModified(), modified);
    EXPECT_EQ(filesBelow(home.path()), QStringList{QStringLiteral("kestrun/places.json")});

    ASSERT_TRUE(QFile::remove(stateFile()));
    ASSERT_TRUE(QDir(home.path()).rmdir(QStringLiteral("kestrun")));
    start(false);
    ViewerPages::enter(*form, pgLessons);
    playPast(1, 1000);
    ViewerPages::enter(*form, pgBooks);
    clickRow(form->ValueListEditor2, 1);
    form.reset();
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

}
