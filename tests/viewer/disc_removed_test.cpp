// The disc taken out while the viewer runs, and put back. The content folder
// fails every open and read with EIO (failing_reads, preloaded: the program
// starts itself again with it), as a disc pulled from its drive does, while
// a real TForm1 is driven as a user drives it: mid-lesson, mid-clip, on a
// book, and through every page meanwhile. Each case checks the boxes the
// user is shown (one for the file playing, none after it: no storm), that
// the player stopped and the viewer goes on, and that every page works again
// once the folder reads again.
#include "viewer/Unit1.h"
#include "support/viewer_pages.h"

#include "media/MciDevice.h"
#include "support/test_media.h"
#include "support/content_files.h"
#include "support/content_tree.h"
#include "support/event_wait.h"
#include "support/failing_reads.h"
#include "support/qt_printers.h"
#include "support/recorded_errors.h"
#include "support/user_input.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Loads failing_reads by starting this program again with it preloaded, with
// the same arguments, before anything else runs.
__attribute__((constructor)) void preloadFailingReads(int, char** argv, char**)
{
    if (failReadsSwitch() || std::getenv("KESTRUN_FAILING_READS_TRIED"))
        return;
    std::string preload = FAILING_READS;
    if (const char* before = std::getenv("LD_PRELOAD"); before && *before)
        preload += std::string(":") + before;
    setenv("LD_PRELOAD", preload.c_str(), 1);
    setenv("KESTRUN_FAILING_READS_TRIED", "1", 1);
    execv("/proc/self/exe", argv);
}


const ContentTree::Environment* const kTree = ContentTree::add([](const QString& folder) {
    const QDir root(folder);
    auto at = [&](const QString& name) { return root.filePath(name); };
    ContentTree::writeMenuFiles(folder);
    for (int i = 1; i <= 4; ++i)
        ContentFiles::writePicture(at(QStringLiteral("dorvtarh/tarh0%1.jpg").arg(i)), {800, 600}, QColor(30 * i, 40, 60));
    ContentFiles::writePicture(at(QStringLiteral("dorvtarh/sound.jpg")), {200, 150}, Qt::yellow);
    ContentFiles::write(at(QStringLiteral("dorvmatn/navarha.txt")), "001=Lesson one\r\n002=Lesson two\r\n");
    ContentFiles::write(at(QStringLiteral("dorvmatn/listketab.txt")), "001=Book one\r\n002=Book two\r\n");
    for (const char* key : {"001", "002"}) {
        // Three minutes at 128 kbit/s: the player reads on every few seconds.
        ContentFiles::copy(TestMedia::path(TestMedia::Kind::ToneCbr3min), at(QStringLiteral("KERIV %1.mp3").arg(QLatin1String(key))));
        ContentFiles::write(at(QStringLiteral("dorvmatn/ketab%1.rtf").arg(QLatin1String(key))),
                            QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\f0 Book ") + key + "\\par}\r\n");
    }
    for (int i = 1; i <= 3; ++i)
        ContentFiles::write(at(QStringLiteral("dorvmatn/about0%1.rtf").arg(i)),
                            QByteArray("{\\rtf1\\ansi About ") + QByteArray::number(i) + "\\par}\r\n");
    ContentFiles::copy(TestMedia::path(TestMedia::Kind::ToneCbr3min), at(QStringLiteral("dorv/abcs01.mp3")));
}, ContentTree::WorkIn::Tree);

void clickRow(TValueListEditor* list, int row)
{
    user::click(list->viewport(), list->cellRect(1, row).center());
}

bool playingOn(TMediaPlayer* player)
{
    const int from = player->isOpen() ? player->Position() : 0;
    return waitUntil([&] { return player->isOpen() && player->Mode() == mpPlaying && player->Position() > from + 300; }, 30000);
}

// The box for a file that failed while playing, naming it.
QRegularExpression failedWhilePlaying(const QString& name)
{
    return QRegularExpression(QStringLiteral("^The file \"[^\"]*/%1\" could not be read while playing: %2$")
                                  .arg(QRegularExpression::escape(name),
                                       QRegularExpression::escape(MciDevice::errorString(MciDevice::ErrFileRead))));
}

class DiscRemoved : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(failReadsSwitch(), nullptr) << "failing_reads is not preloaded";
        RecordedErrors::clear();
        form = ViewerPages::start({.pageAreaAtOrigin = true});
        ASSERT_TRUE(playingOn(form->MediaPlayer1)) << "the menu music";
    }
    void TearDown() override
    {
        putBack();
        form.reset();
        RecordedErrors::clear();
    }

    void takeOut() { failReadsSwitch()(QFileInfo(kTree->root()).canonicalFilePath().toLocal8Bit().constData()); }
    void putBack() { failReadsSwitch()(nullptr); }

    // The boxes shown until things settle: the first waited for when one is
    // expected, then a while in which no more may come.
    // A player reads ahead of what it plays (blocks of 64 KiB, some seconds
    // of a lesson), so its failure comes when it next reads.
    QStringList boxesAfter(bool oneExpected)
    {
        if (oneExpected)
            waitUntil([] { return !RecordedErrors::messages().isEmpty(); }, 45000);
        pump(1500);
        return RecordedErrors::take();
    }

    // Every page and what it plays or shows, with the folder reading again.
    void everyPageWorks()
    {
        ViewerPages::enter(*form, pgLessons);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgLessons);
        clickRow(form->ValueListEditor1, 2);
        EXPECT_TRUE(playingOn(form->MediaPlayer2)) << "a lesson";
        ViewerPages::enter(*form, pgGallery);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgGallery);
        user::click(form->SpeedButton8);
        EXPECT_TRUE(playingOn(form->MediaPlayer1)) << "the audio clip";
        ViewerPages::enter(*form, pgBooks);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgBooks);
        clickRow(form->ValueListEditor2, 2);
        EXPECT_TRUE(form->RichEdit1->toPlainText().contains(QStringLiteral("Book 002")));
        ViewerPages::enter(*form, pgAbout);
        EXPECT_EQ(form->Notebook1->PageIndex(), pgAbout);
        ViewerPages::backToMenu(*form);
        EXPECT_TRUE(playingOn(form->MediaPlayer1)) << "the menu music";
        EXPECT_EQ(RecordedErrors::take(), QStringList());
    }

    std::unique_ptr<TForm1> form;
};

}

// The lesson's player reads on as it plays: its read fails, and one box names
// the lesson; the player is closed and the clock stops.
TEST_F(DiscRemoved, MidLessonOneBoxTheLessonStopsAndEveryPageWorksOnceBack)
{
    ViewerPages::enter(*form, pgLessons);
    clickRow(form->ValueListEditor1, 1);
    ASSERT_TRUE(playingOn(form->MediaPlayer2));

    takeOut();
    const QStringList boxes = boxesAfter(true);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(failedWhilePlaying(QStringLiteral("KERIV 001.mp3")).match(boxes.first()).hasMatch()) << boxes.first().toStdString();
    EXPECT_FALSE(form->MediaPlayer2->isOpen());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Notebook1->PageIndex(), pgLessons);

    // Another lesson meanwhile: its open fails, one box.
    clickRow(form->ValueListEditor1, 2);
    EXPECT_EQ(boxesAfter(true).size(), 1);

    putBack();
    everyPageWorks();
}

TEST_F(DiscRemoved, MidClipOneBoxTheClipStops)
{
    ViewerPages::enter(*form, pgGallery);
    user::click(form->SpeedButton8);
    ASSERT_TRUE(playingOn(form->MediaPlayer1));

    takeOut();
    const QStringList boxes = boxesAfter(true);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(failedWhilePlaying(QStringLiteral("dorv/abcs01.mp3")).match(boxes.first()).hasMatch()) << boxes.first().toStdString();
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    // The pause buttons and the bar then do nothing.
    user::click(form->SpeedButton10);
    EXPECT_EQ(boxesAfter(false), QStringList());

    putBack();
    everyPageWorks();
}

// A book shown stays on screen; another chosen meanwhile gives one box naming
// it, and the text stays.
TEST_F(DiscRemoved, MidBookOneBoxForTheNextBookAndTheTextStays)
{
    ViewerPages::enter(*form, pgBooks);
    clickRow(form->ValueListEditor2, 1);
    ASSERT_TRUE(form->RichEdit1->toPlainText().contains(QStringLiteral("Book 001")));

    takeOut();
    EXPECT_EQ(boxesAfter(false), QStringList()) << "nothing read, nothing said";
    clickRow(form->ValueListEditor2, 2);
    const QStringList boxes = boxesAfter(true);
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'|').toStdString();
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("ketab002.rtf"))) << boxes.first().toStdString();
    EXPECT_TRUE(form->RichEdit1->toPlainText().contains(QStringLiteral("Book 001")));

    putBack();
    everyPageWorks();
}

// With the disc out, on the menu: its music fails by itself, one box; then
// each menu item pointed at and clicked gives one box at most for each, the
// menu stays, the viewer goes on; everything works once the disc is back.
TEST_F(DiscRemoved, OnTheMenuOneBoxForTheMusicAndAtMostOneForEachAction)
{
    takeOut();
    const QStringList music = boxesAfter(true);
    ASSERT_EQ(music.size(), 1) << music.join(u'|').toStdString();
    EXPECT_TRUE(failedWhilePlaying(QStringLiteral("dorvtarh/allah.mp3")).match(music.first()).hasMatch()) << music.first().toStdString();
    EXPECT_FALSE(form->MediaPlayer1->isOpen());

    QStringList seen;
    for (const TPage page : {pgLessons, pgGallery, pgBooks, pgAbout}) {
        TImage* item = ViewerPages::menuItem(*form, page);
        user::move(form.get(), QPoint(2, 2));
        user::move(item, item->rect().center());
        const QStringList pointed = boxesAfter(true);
        EXPECT_EQ(pointed.size(), 1) << pointed.join(u'|').toStdString();
        user::click(item);
        const QStringList clicked = boxesAfter(true);
        EXPECT_EQ(clicked.size(), 1) << clicked.join(u'|').toStdString();
        EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
        seen << QStringLiteral("item %1: pointed at: %2; clicked: %3 (page %4)")
                    .arg(page).arg(pointed.join(u'|'), clicked.join(u'|')).arg(form->Notebook1->PageIndex());
    }
    std::printf("%s\n", seen.join(u'\n').toLocal8Bit().constData());

    putBack();
    everyPageWorks();
}
