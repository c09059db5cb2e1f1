// The lesson player page on a real TForm1 over a small content tree of its
// own: real MP3s played through GStreamer (silently, in real time), real mouse
// and key events on the offscreen platform.
#include "viewer/Unit1.h"
#include "viewer/lessons.h"
#include "viewer/PlaybackKeys.h"
#include "support/viewer_pages.h"

#include "controls/bidi.h"
#include "media/MciDevice.h"
#include "support/content_files.h"
#include "support/content_tree.h"
#include "support/user_input.h"
#include "support/event_wait.h"
#include "support/qt_printers.h"
#include "support/recorded_errors.h"
#include "system/codepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QAccessible>
#include <QTemporaryDir>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace {

const QString kTitle1 = QStringLiteral("درس اول: آغاز");
const QString kTitle2 = QStringLiteral("درس دوم");
const QString kTitle3 = QStringLiteral("درس سوم");
const QString kTitle4 = QStringLiteral("درس چهارم، بلند");

// The list file in the disc's code page, CR LF line ends.
void writeLessonList(const QStringList& lines)
{
    // Joins the lines with CR LF and adds one more at the end, so {"a", "b"} becomes "a\r\nb\r\n"
    // and an empty list writes just "\r\n". The text is encoded to code page 1256 before it is
    // written.
    ContentFiles::write(QStringLiteral("dorvmatn/navarha.txt"), CodePage::encode(lines.join(QStringLiteral("\r\n")) + "\r\n", 1256));
}

const QStringList& standardList()
{
    // Built once, on the first call. Every test compares the list editor's strings with this same
    // four-line list, keyed 001 to 004.
    static const QStringList lines{
        QStringLiteral("001=") + kTitle1, QStringLiteral("002=") + kTitle2, QStringLiteral("003=") + kTitle3, QStringLiteral("004=") + kTitle4,
    };
    return lines;
}

// The content tree, made once per test program in a folder of its own, which
// is the working directory: the lessons are 5 s, 2 s, 3 s and 185.5 s.
const auto* const kContent = ContentTree::add([](const QString& root) {
    // Only writeMenuFiles is given root; the other writes use relative paths, so they rely on the
    // tree folder being the working directory, as WorkIn::Tree asks. The audio names match the
    // list keys: the row keyed 001 plays "KERIV 001.mp3".
    ContentTree::writeMenuFiles(root);
    ContentFiles::writePicture(QStringLiteral("dorvtarh/tarh01.jpg"), {800, 600}, QColor(40, 60, 90));
    ContentTree::writeTone(QStringLiteral("KERIV 001.mp3"), 5);
    ContentTree::writeTone(QStringLiteral("KERIV 002.mp3"), 2);
    ContentTree::writeTone(QStringLiteral("KERIV 003.mp3"), 3);
    // The 185.5 s lesson is the long one: its total time reads "3:" "05". The 2 s lesson is short
    // enough to run out inside a wait.
    ContentTree::writeTone(QStringLiteral("KERIV 004.mp3"), 185.5);
}, ContentTree::WorkIn::Tree);

// Each test gets a fresh form that starts on the menu page, with the standard list on disk and the
// menu music open in MediaPlayer1.
class LessonsPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rewritten before every start, so a list changed by an earlier test cannot leak into the
        // next one.
        writeLessonList(standardList());
        // Cleared here so that TearDown's check for no errors sees only the errors this test
        // raised.
        RecordedErrors::clear();
        form = ViewerPages::start({.pageAreaAtOrigin = true});
        // Several tests depend on this: entering the lessons page must close this player.
        ASSERT_TRUE(form->MediaPlayer1->isOpen());
    }

    void TearDown() override
    {
        // The form is destroyed while any right-to-left override is still set. The override is
        // reset only after that.
        form.reset();
        setSystemRightToLeftOverride(std::nullopt);
        // Any recorded error that a test did not take fails it here. A test that expects an error
        // must call RecordedErrors::take itself.
        EXPECT_EQ(RecordedErrors::take(), QStringList());
    }

    void enter()
    {
        // Image2 is the menu hotspot that leads to the lesson page. If entry fails, the assertion
        // prints the recorded errors to show why.
        QWidget* hotspot = form->Image2;
        user::click(hotspot, hotspot->rect().center());
        ASSERT_EQ(form->Notebook1->PageIndex(), pgLessons) << RecordedErrors::take().join(u'\n').toStdString();
    }

    // A press and release in the middle of a list row.
    void clickRow(int row)
    {
        TValueListEditor* list = form->ValueListEditor1;
        // Column 1 holds the title, and row 0 is the header, so lesson rows start at 1. An empty
        // rect means the row has no place on screen, and a click there would land on the wrong
        // thing.
        const QRect cell = list->cellRect(1, row);
        ASSERT_FALSE(cell.isEmpty());
        // The press and release go to the viewport, the widget that draws the cells.
        user::click(list->viewport(), cell.center());
    }

    void clickButton(TSpeedButton* button) { user::click(button, button->rect().center()); }

    // Drags the track bar's thumb to the point of the channel that stands for ms.
    void dragThumbTo(int ms)
    {
        TTrackBar* bar = form->TrackBar2;
        // The drag starts at the thumb's centre, wherever the thumb stands now.
        const QPoint from = bar->thumbRect().center();
        // The channel is the span the thumb's centre can travel: the bar inset by half a thumb
        // plus 2 px on the left and 3 px on the right.
        const QRect channel = bar->rect().adjusted(2 + bar->thumbRect().width() / 2, 0, -3 - bar->thumbRect().width() / 2, 0);
        // Scales ms linearly over the channel, in 64-bit arithmetic. Example: with Min 0, Max
        // 185'500, a 400 px channel and ms 120'000, x = left + 120'000*400/185'500 = left + 258.
        const int x = channel.left() + int((long long)(ms - bar->Min()) * channel.width() / (bar->Max() - bar->Min()));
        user::press(bar, from);
        // A midway move before the end point sends the bar more than one move, so OnChange fires
        // for each step of the drag.
        user::move(bar, QPoint((from.x() + x) / 2, from.y()));
        user::move(bar, QPoint(x, from.y()));
        user::release(bar, QPoint(x, from.y()));
    }

    bool playedPast(int ms, int timeoutMs = 8000)
    {
        // Polls the real-time player until it reaches ms. It returns false once timeoutMs passes,
        // so a stalled playback fails the assertion instead of hanging.
        return waitUntil([&] { return form->MediaPlayer2->Position() >= ms; }, timeoutMs);
    }

    QStringList displays() const
    {
        // Ten displays in a fixed order. Tests that patch a snapshot rely on index 4 being the
        // title (Label6) and index 9 being the file name (Edit2).
        return {form->Label1->Caption(), form->Label2->Caption(), form->Label3->Caption(),
                form->Label4->Caption(), form->Label6->Caption(), QString::number(form->Gauge2->Progress()),
                QString::number(form->Gauge2->MaxValue()), QString::number(form->TrackBar2->Position()),
                QString::number(form->TrackBar2->Max()), form->Edit2->Text()};
    }

    std::unique_ptr<TForm1> form;
};

TEST(LessonTimeText, MinutesAndSecondsOfOneValue)
{
    struct Case {
        int ms;
        const char* minutes;
        const char* seconds;
    };
    // Minutes are whole minutes with no cap at 60, so 3'600'000 gives "60:". Seconds are truncated
    // and zero-padded: 999 gives "00" and 59'999 gives "59". Example: 185'000 ms is 185 s, that is
    // 3 min 5 s, shown as "3:" "05".
    const Case cases[] = {
        {0, "0:", "00"},        {999, "0:", "00"},      {1000, "0:", "01"},
        {12'000, "0:", "12"},   {59'999, "0:", "59"},   {65'000, "1:", "05"},
        {185'000, "3:", "05"},  {600'000, "10:", "00"}, {3'600'000, "60:", "00"},
        {7'505'000, "125:", "05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LessonTime::minutesText(c.ms), QString::fromLatin1(c.minutes)) << c.ms;
        EXPECT_EQ(LessonTime::secondsText(c.ms), QString::fromLatin1(c.seconds)) << c.ms;
    }
}

TEST_F(LessonsPage, EntryLoadsArtworkAndListStopsMusicAndKeepsTheRest)
{
    // Every value set here is a marker. Entry must replace the artwork, the list and the header,
    // and stop the timer and both players, while leaving these markers unchanged.
    form->Label5->setCaption(QStringLiteral("Position:"));
    form->Label3->setCaption(QStringLiteral("7:"));
    form->Timer1->setEnabled(true);
    form->ValueListEditor1->setStrings({QStringLiteral("x=a"), QStringLiteral("y=b"), QStringLiteral("z=c")});
    // With no click handler, setRow only moves the selection. Row 3 must survive entry even though
    // the strings are replaced.
    form->ValueListEditor1->OnClick = nullptr;
    form->ValueListEditor1->setRow(3);

    enter();

    EXPECT_FALSE(form->Image11->Picture().Empty());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_FALSE(form->MediaPlayer2->isOpen());
    EXPECT_EQ(form->ValueListEditor1->Strings(), standardList());
    EXPECT_EQ(form->ValueListEditor1->Cells(0, 1), QStringLiteral("001"));
    EXPECT_EQ(form->ValueListEditor1->Cells(1, 4), kTitle4);
    // The trailing space is part of the expected header text.
    EXPECT_EQ(form->ValueListEditor1->Cells(0, 0), QStringLiteral("شماره "));
    EXPECT_EQ(form->ValueListEditor1->Cells(1, 0), QStringLiteral("نام نوار"));
    // Nothing else is renewed.
    EXPECT_EQ(form->ValueListEditor1->Row(), 3);
    EXPECT_EQ(form->Label5->Caption(), QStringLiteral("Position:"));
    EXPECT_EQ(form->Label3->Caption(), QStringLiteral("7:"));
    EXPECT_EQ(form->Edit2->Text(), QStringLiteral("dorv 001.mp3"));
}

TEST_F(LessonsPage, MissingListLeavesTheMenuSilentAndTheListAsItWas)
{
    // A first visit and a return to the menu restart the menu music. Only after that is the list
    // removed.
    enter();
    clickButton(form->SpeedButton15);
    ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);
    ASSERT_TRUE(form->MediaPlayer1->isOpen());
    ASSERT_TRUE(QFile::remove(QStringLiteral("dorvmatn/navarha.txt")));

    QWidget* hotspot = form->Image2;
    user::click(hotspot, hotspot->rect().center());

    const QStringList errors = RecordedErrors::take();
    ASSERT_EQ(errors.size(), 1);
    // The message carries the full path under the current directory, because the list is opened by
    // a path relative to the working directory.
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot open file \"") + QDir::currentPath())) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("navarha.txt"))) << errors[0].toStdString();
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
    // The page stays on the menu, but the menu music has already been closed. The list keeps the
    // strings it loaded on the first visit.
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->ValueListEditor1->Strings(), standardList());
}

TEST_F(LessonsPage, ClickOnARowPlaysItsLessonAndShowsItsTotalTime)
{
    enter();
    clickRow(4);

    EXPECT_EQ(form->ValueListEditor1->Row(), 4);
    EXPECT_EQ(form->Edit2->Text(), QStringLiteral("KERIV 004.mp3"));
    EXPECT_EQ(form->MediaPlayer2->FileName(), QStringLiteral("KERIV 004.mp3"));
    EXPECT_EQ(form->Label6->Caption(), kTitle4);
    ASSERT_TRUE(form->MediaPlayer2->isOpen());
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
    EXPECT_TRUE(form->Timer1->Enabled());
    const int length = form->MediaPlayer2->TrackLength(1);
    // A 300 ms tolerance, because the decoded MP3 can be slightly longer or shorter than its
    // nominal 185.5 s.
    EXPECT_NEAR(length, 185'500, 300);
    EXPECT_EQ(form->TimeMs, length);
    // Label1 and Label2 show TimeMs as minutes and seconds: 185'500 ms gives "3:" and "05".
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("3:"));
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("05"));
    EXPECT_EQ(form->Gauge2->MaxValue(), form->MediaPlayer2->Length());
    // The gauge counts milliseconds, from 0 up to the player's Length.
    EXPECT_EQ(form->Gauge2->Progress(), 0);
    EXPECT_EQ(form->TrackBar2->Max(), length);
    EXPECT_TRUE(playedPast(300));
}

TEST_F(LessonsPage, TicksShowElapsedTimeAndProgress)
{
    enter();
    clickRow(4);
    // The real timer: its first tick comes a second after the start.
    ASSERT_TRUE(waitUntil([&] { return form->Label4->Caption() != u"00"; }, 10'000));
    EXPECT_GT(form->Gauge2->Progress(), 999);

    ASSERT_TRUE(playedPast(2'100));
    // The timer is stopped and ticked by hand, so the displays stay still while they are compared.
    form->Timer1->setEnabled(false);
    form->Timer1Timer(form->Timer1);
    EXPECT_EQ(form->Label3->Caption(), QStringLiteral("0:"));
    EXPECT_NE(form->Label4->Caption(), QStringLiteral("00"));
    EXPECT_EQ(form->Label4->Caption(), LessonTime::secondsText(form->Gauge2->Progress()));
    EXPECT_NEAR(form->Gauge2->Progress(), form->MediaPlayer2->Position(), 300);
    // PercentDone is an integer: a progress of 2'100 out of 185'500 gives 210'000/185'500 = 1.
    EXPECT_EQ(form->Gauge2->PercentDone(), 100 * form->Gauge2->Progress() / form->Gauge2->MaxValue());
    // The tick ends on the total time.
    EXPECT_EQ(form->TimeMs, form->MediaPlayer2->TrackLength(1));
    EXPECT_EQ(form->Label1->Caption(), QStringLiteral("3:"));
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("05"));
    // Seek mode: the tick leaves the thumb alone.
    EXPECT_EQ(form->TrackBar2->Position(), 0);

    // The lesson's end: the displays stand at it.
    clickRow(2);
    // Switching to the 2 s lesson lets playback reach its end within the wait. A tick after the
    // end shows elapsed time equal to total time and a gauge at 100.
    ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer2->Mode() != mpPlaying; }, 10'000));
    form->Timer1Timer(form->Timer1);
    EXPECT_EQ(form->Gauge2->PercentDone(), 100);
    EXPECT_EQ(form->Label3->Caption() + form->Label4->Caption(), form->Label1->Caption() + form->Label2->Caption());
}

TEST_F(LessonsPage, SeekModeDragSeeksAndPlaysOnFromTheThumb)
{
    enter();
    clickRow(4);
    ASSERT_EQ(form->Label5->Caption(), QStringLiteral("Seek:"));
    int changes = 0;
    // The wrapper counts the calls but still forwards to the form's handler, so the drag really
    // seeks.
    form->TrackBar2->OnChange = [&](QObject* s) { ++changes; form->TrackBar2Change(s); };

    dragThumbTo(120'000);

    EXPECT_GE(changes, 3);  // each step of the drag and the release
    const int thumb = form->TrackBar2->Position();
    // A 5 s tolerance, because at this scale one pixel of the channel spans several hundred
    // milliseconds.
    EXPECT_NEAR(thumb, 120'000, 5'000);
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
    EXPECT_NEAR(form->MediaPlayer2->Position(), thumb, 1'000);
    EXPECT_TRUE(playedPast(thumb + 500));
    form->Timer1Timer(form->Timer1);
    // In seek mode the tick keeps the thumb where the drag left it, even though playback has moved
    // on.
    EXPECT_EQ(form->TrackBar2->Position(), thumb);
    EXPECT_EQ(form->Label3->Caption(), LessonTime::minutesText(form->Gauge2->Progress()));
}

TEST_F(LessonsPage, PositionModeThumbFollowsAndADragIsUndoneByTheNextTick)
{
    enter();
    clickRow(4);
    // SpeedButton23 toggles Label5 between "Seek:" and "Position:". In Position mode each tick
    // moves the thumb to the player's position.
    clickButton(form->SpeedButton23);
    ASSERT_EQ(form->Label5->Caption(), QStringLiteral("Position:"));
    ASSERT_TRUE(playedPast(1'200));
    form->Timer1Timer(form->Timer1);
    const int followed = form->TrackBar2->Position();
    EXPECT_GE(followed, 1'200);
    EXPECT_NEAR(followed, form->MediaPlayer2->Position(), 300);

    dragThumbTo(150'000);
    // In Position mode a drag moves only the thumb. The player stays under 10 s and keeps playing.
    EXPECT_GT(form->TrackBar2->Position(), 100'000);
    EXPECT_LT(form->MediaPlayer2->Position(), 10'000);
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
    form->Timer1Timer(form->Timer1);
    // The next tick pulls the thumb back to the player's position.
    EXPECT_NEAR(form->TrackBar2->Position(), form->MediaPlayer2->Position(), 300);

    // The mode button toggles back and leaves any other caption alone.
    clickButton(form->SpeedButton23);
    EXPECT_EQ(form->Label5->Caption(), QStringLiteral("Seek:"));
    // The toggle flips only between the two known captions; any other caption stays as it is.
    form->Label5->setCaption(QStringLiteral("Other"));
    clickButton(form->SpeedButton23);
    EXPECT_EQ(form->Label5->Caption(), QStringLiteral("Other"));
}

TEST_F(LessonsPage, AShorterLessonMovesTheThumbToItsEndWhichSeeksThereAndPlays)
{
    enter();
    clickRow(4);
    // Leaves the thumb far beyond the end of the 2 s lesson.
    dragThumbTo(100'000);
    ASSERT_GT(form->TrackBar2->Position(), 3'000);
    QList<int> seeks;
    form->TrackBar2->OnChange = [&](QObject* s) {
        seeks.append(form->TrackBar2->Position());
        form->TrackBar2Change(s);
    };

    // The new lesson lowers Max to about 2'000. This clamps the thumb to Max and fires exactly one
    // OnChange at the new maximum, which seeks there.
    clickRow(2);

    const int length = form->MediaPlayer2->TrackLength(1);
    EXPECT_NEAR(length, 2'000, 200);
    EXPECT_EQ(form->TrackBar2->Max(), length);
    EXPECT_EQ(form->TrackBar2->Position(), length);
    EXPECT_EQ(seeks, QList<int>{length});
    // Played from the end, the player rewinds first.
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
    EXPECT_EQ(form->Edit2->Text(), QStringLiteral("KERIV 002.mp3"));
}

TEST_F(LessonsPage, NextAndPreviousStepThroughTheLessonsAndStopAtBothEnds)
{
    enter();
    clickRow(1);
    // SpeedButton13 steps to the next lesson row and SpeedButton12 to the previous one. Each step
    // opens and plays that row's lesson.
    clickButton(form->SpeedButton13);
    EXPECT_EQ(form->ValueListEditor1->Row(), 2);
    EXPECT_EQ(form->Edit2->Text(), QStringLiteral("KERIV 002.mp3"));
    EXPECT_EQ(form->Label6->Caption(), kTitle2);
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);

    clickButton(form->SpeedButton12);
    clickButton(form->SpeedButton12);  // the first lesson row: no further
    EXPECT_EQ(form->ValueListEditor1->Row(), 1);
    EXPECT_EQ(form->Edit2->Text(), QStringLiteral("KERIV 001.mp3"));
    EXPECT_EQ(form->Label6->Caption(), kTitle1);
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
    EXPECT_TRUE(form->Timer1->Enabled());

    clickButton(form->SpeedButton13);
    clickButton(form->SpeedButton13);
    clickButton(form->SpeedButton13);
    ASSERT_EQ(form->ValueListEditor1->Row(), 4);
    // A snapshot taken before the press, so the press at the last row can be checked to change
    // none of the ten displays.
    const QStringList before = displays();
    clickButton(form->SpeedButton13);  // the last row: no further
    EXPECT_EQ(form->ValueListEditor1->Row(), 4);
    EXPECT_EQ(displays(), before);
    EXPECT_EQ(form->MediaPlayer2->FileName(), QStringLiteral("KERIV 004.mp3"));
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
}

TEST_F(LessonsPage, ChoosingThePlayingRowStartsItAgain)
{
    enter();
    clickRow(1);
    ASSERT_TRUE(playedPast(1'500));
    // Choosing the row that is already playing opens it again from the start, instead of leaving
    // it playing on.
    clickRow(1);
    EXPECT_LT(form->MediaPlayer2->Position(), 1'000);
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
}

TEST_F(LessonsPage, ReEntryShowsTheLastVisitWithNothingPlaying)
{
    enter();
    clickRow(3);
    // Position mode is chosen so that re-entry can be seen to keep Label5 as it was.
    clickButton(form->SpeedButton23);
    ASSERT_TRUE(playedPast(1'100));
    form->Timer1Timer(form->Timer1);
    const QStringList before = displays();

    // SpeedButton15 goes back to the menu. It closes the lesson player, stops the timer and starts
    // the menu music again.
    clickButton(form->SpeedButton15);
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_FALSE(form->MediaPlayer2->isOpen());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);

    enter();
    // Re-entry reloads only the artwork and the unchanged list, so every display from the last
    // visit remains.
    EXPECT_EQ(displays(), before);
    EXPECT_EQ(form->Label5->Caption(), QStringLiteral("Position:"));
    EXPECT_EQ(form->ValueListEditor1->Row(), 3);
    EXPECT_FALSE(form->MediaPlayer2->isOpen());
    EXPECT_FALSE(form->Timer1->Enabled());

    // With no lesson open, a seek-mode drag has nothing to seek and stays silent.
    clickButton(form->SpeedButton23);
    ASSERT_EQ(form->Label5->Caption(), QStringLiteral("Seek:"));
    // The bar still has the 3 s lesson's Max from the last visit. Neither the drag nor the arrow
    // key on the bar may open a player.
    dragThumbTo(200);
    EXPECT_FALSE(form->MediaPlayer2->isOpen());
    user::key(form->TrackBar2, Qt::Key_Right);
    EXPECT_FALSE(form->MediaPlayer2->isOpen());
}

TEST_F(LessonsPage, AMissingLessonShowsTheMediaErrorAndKeepsTheDisplays)
{
    // A line without "=" and an empty line.
    writeLessonList({QStringLiteral("001=") + kTitle1, QStringLiteral("abc"), QString(), QStringLiteral("002=") + kTitle2});
    enter();
    // Five rows: the header plus four lines, including "abc" and the empty line.
    ASSERT_EQ(form->ValueListEditor1->RowCount(), 5);
    clickRow(1);
    ASSERT_TRUE(playedPast(1'100));
    form->Timer1Timer(form->Timer1);
    QStringList before = displays();

    // A line without "=" gets an empty key and the whole line as its title. Its file name is
    // therefore "KERIV .mp3", which does not exist.
    clickRow(2);

    const QStringList errors = RecordedErrors::take();
    ASSERT_EQ(errors.size(), 1);
    // The failure is reported once, with the media device's file-not-found text.
    EXPECT_EQ(errors[0], MciDevice::errorString(MciDevice::ErrFileNotFound));
    EXPECT_EQ(form->Edit2->Text(), QStringLiteral("KERIV .mp3"));
    EXPECT_EQ(form->Label6->Caption(), QStringLiteral("abc"));
    EXPECT_FALSE(form->MediaPlayer2->isOpen());
    EXPECT_FALSE(form->Timer1->Enabled());
    // Only the title and the file name change, entries 4 and 9 of the snapshot. The other displays
    // keep the last lesson's values.
    before[4] = QStringLiteral("abc");
    before[9] = QStringLiteral("KERIV .mp3");
    EXPECT_EQ(displays(), before);

    // The empty row: chosen, it fails alike; once left, it is gone.
    user::key(form->ValueListEditor1, Qt::Key_Down);
    EXPECT_EQ(form->ValueListEditor1->Row(), 3);
    EXPECT_EQ(form->Edit2->Text(), QStringLiteral("KERIV .mp3"));
    EXPECT_EQ(form->Label6->Caption(), QString());
    EXPECT_EQ(RecordedErrors::take().size(), 1);
    // Leaving the empty row removes it: the row count falls to 4, and the "002" row moves up into
    // row 3 and plays.
    user::key(form->ValueListEditor1, Qt::Key_Down);
    EXPECT_EQ(form->ValueListEditor1->RowCount(), 4);
    EXPECT_EQ(form->ValueListEditor1->Row(), 3);
    EXPECT_EQ(form->Edit2->Text(), QStringLiteral("KERIV 002.mp3"));
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
    EXPECT_TRUE(form->Timer1->Enabled());
}

TEST_F(LessonsPage, AKeyLeadingOutOfTheContentFolderOpensNothing)
{
    // One key climbs out with a backslash and the other with a slash.
    writeLessonList({QStringLiteral("001=") + kTitle1, QStringLiteral("..\\KERIV 001=escape"), QStringLiteral("../x=escape")});
    enter();
    clickRow(1);
    // Each escaping row raises exactly one error naming the content folder. The lesson already
    // playing, 001, keeps playing and stays displayed.
    for (int row : {2, 3}) {
        clickRow(row);
        const QStringList errors = RecordedErrors::take();
        ASSERT_EQ(errors.size(), 1) << row;
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot open file \""))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("outside the content folder"))) << errors[0].toStdString();
        EXPECT_EQ(form->Edit2->Text(), QStringLiteral("KERIV 001.mp3"));
        EXPECT_EQ(form->Label6->Caption(), kTitle1);
        EXPECT_EQ(form->MediaPlayer2->FileName(), QStringLiteral("KERIV 001.mp3"));
        EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
    }
}

TEST_F(LessonsPage, KeyboardSelectionStartsEachLessonItMovesTo)
{
    enter();
    clickRow(2);
    // Clicking the row gives the list the focus, so the key events below reach it.
    ASSERT_TRUE(form->ValueListEditor1->hasFocus());
    struct Step {
        Qt::Key key;
        int row;
    };
    // In a left-to-right layout, Right and Left act like Down and Up. Home and End jump to the
    // first and last lesson rows, 1 and 4, never to the header. Up on row 1 stays on row 1.
    const Step steps[] = {{Qt::Key_Down, 3}, {Qt::Key_Up, 2}, {Qt::Key_Right, 3}, {Qt::Key_Left, 2},
                          {Qt::Key_End, 4},  {Qt::Key_Home, 1}, {Qt::Key_Up, 1}};
    for (const Step& step : steps) {
        user::key(form->ValueListEditor1, step.key);
        EXPECT_EQ(form->ValueListEditor1->Row(), step.row) << step.key;
        // Each move starts the lesson of its new row. arg(step.row) turns row 3 into "KERIV
        // 003.mp3".
        EXPECT_EQ(form->Edit2->Text(), QStringLiteral("KERIV 00%1.mp3").arg(step.row)) << step.key;
    }
    EXPECT_EQ(form->MediaPlayer2->FileName(), QStringLiteral("KERIV 001.mp3"));
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
}

// Built anew under a right-to-left system: the number column stands at the
// right, Left moves on to the next row and Right back, and the title keeps
// its right edge.
TEST_F(LessonsPage, RightToLeftSystemMirrorsTheListAndSwapsTheArrows)
{
    // The fixture's form is destroyed first, so the override is in force before the new form is
    // built.
    form.reset();
    setSystemRightToLeftOverride(true);
    form = ViewerPages::start({.pageAreaAtOrigin = true});
    enter();

    TValueListEditor* list = form->ValueListEditor1;
    // Column 0, the number column, now lies to the right of the title column.
    EXPECT_GT(list->cellRect(0, 1).left(), list->cellRect(1, 1).left());
    // A click on the number cell, now at the right.
    user::click(list->viewport(), list->cellRect(0, 2).center());
    EXPECT_EQ(form->Edit2->Text(), QStringLiteral("KERIV 002.mp3"));
    // The title's right edge must be the same x after each lesson change, whatever the length of
    // the title.
    EXPECT_EQ(form->Label6->geometry().right() + 1, 556);

    // Left now moves on to the next row.
    user::key(list, Qt::Key_Left);
    EXPECT_EQ(list->Row(), 3);
    EXPECT_EQ(form->Edit2->Text(), QStringLiteral("KERIV 003.mp3"));
    user::key(list, Qt::Key_Right);
    user::key(list, Qt::Key_Right);
    EXPECT_EQ(list->Row(), 1);
    EXPECT_EQ(form->MediaPlayer2->FileName(), QStringLiteral("KERIV 001.mp3"));
    EXPECT_EQ(form->Label6->Caption(), kTitle1);
    EXPECT_EQ(form->Label6->geometry().right() + 1, 556);

    // The track bar keeps its start at the left: Ctrl+Right skips on.
    ASSERT_LT(form->TrackBar2->markX(form->TrackBar2->Min()), form->TrackBar2->markX(form->TrackBar2->Max()));
    clickRow(4);
    ASSERT_TRUE(playedPast(100));
    const int before = form->MediaPlayer2->Position();
    // Ctrl+Right on the list skips 5 s forward and leaves the row alone. processEvents delivers
    // the queued seek, and the 30 ms slack covers rounding in the position reading.
    user::key(list, Qt::Key_Right, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_GE(form->MediaPlayer2->Position(), before + 5000 - 30);
    EXPECT_EQ(list->Row(), 4);
}


// The listeners' keys on the long lesson, with the focus on each of the
// page's controls in turn: the list and the bar leave Ctrl with the arrows
// to the page (no other row, no seek of the bar's), and the displays follow
// the skip at once, without waiting for the next tick.
TEST_F(LessonsPage, SkipKeysMoveThePlayWhereverTheFocusIsAndTheDisplaysFollow)
{
    enter();
    clickRow(4);
    ASSERT_TRUE(playedPast(200));
    // Three focus targets, tried in turn: the list, the bar, and one of the buttons.
    QWidget* const focused[] = {form->ValueListEditor1, form->TrackBar2, form->SpeedButton13};
    struct Skip {
        Qt::KeyboardModifiers mods;
        Qt::Key key;
        int by;
    };
    const Skip skips[] = {{Qt::ControlModifier, Qt::Key_Right, 5000},
                          {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Right, 30000},
                          {Qt::ControlModifier, Qt::Key_Left, -5000}};
    for (QWidget* focus : focused) {
        focus->setFocus(Qt::TabFocusReason);
        // Recorded once for each focus target; in seek mode no skip may move the thumb.
        const int barAt = form->TrackBar2->Position();
        for (const Skip& skip : skips) {
            SCOPED_TRACE(focus->metaObject()->className() + std::to_string(skip.by));
            const int before = form->MediaPlayer2->Position();
            user::key(focus, skip.key, skip.mods);
            QCoreApplication::processEvents();
            const int after = form->MediaPlayer2->Position();
            // Each skip must land between by - 30 and by + 700 ms past the position before it.
            // Example: from 10'000, Ctrl+Shift+Right must give 39'970 ≤ after < 40'700.
            EXPECT_GE(after, before + skip.by - 30);
            EXPECT_LT(after, before + skip.by + 700);
            EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
            // The displays follow the new position at once, without waiting for a tick.
            EXPECT_EQ(form->Label3->Caption(), LessonTime::minutesText(form->Gauge2->Progress()));
            EXPECT_EQ(form->Label4->Caption(), LessonTime::secondsText(form->Gauge2->Progress()));
            EXPECT_NEAR(form->Gauge2->Progress(), after, 700);
        }
        EXPECT_EQ(form->ValueListEditor1->Row(), 4);
        EXPECT_EQ(form->MediaPlayer2->FileName(), QStringLiteral("KERIV 004.mp3"));
        // In seek mode the bar stays where the user put it.
        EXPECT_EQ(form->TrackBar2->Position(), barAt);
    }

    // Clamped to the lesson; paused, it stays paused at the new place.
    for (int i = 0; i < 4; ++i)
        user::key(form->TrackBar2, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_LT(form->MediaPlayer2->Position(), 700);
    form->MediaPlayer2->Pause();
    // Eight steps of +30 s from near 0 overshoot 185.5 s and clamp to Length, with 60 ms slack. A
    // paused player stays paused, and the displays show the end time.
    for (int i = 0; i < 8; ++i)
        user::key(form->TrackBar2, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPaused);
    EXPECT_GE(form->MediaPlayer2->Position(), form->MediaPlayer2->Length() - 60);
    EXPECT_EQ(form->Label3->Caption(), QStringLiteral("3:"));
    EXPECT_EQ(form->Label4->Caption(), QStringLiteral("05"));
}

// Ctrl+Backspace and Ctrl+Up as the window system delivers them under the
// Persian layout (setxkbmap ir): the layout gives those keys the same key
// symbols as any other, so they arrive as the keys themselves, whatever the
// letter keys type.
void persianLayoutKey(QWidget* w, Qt::Key key, quint32 scanCode, quint32 keySym)
{
    // Sends a raw press and release carrying an explicit scan code and key symbol, as the window
    // system would. The flush and processEvents handle both before the function returns.
    QWindow* window = user::windowOf(w);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleExtendedKeyEvent(window, type, key, Qt::ControlModifier, scanCode, keySym,
                                                       0x4 | 0x2000 /* Control, the second layout group */);
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}

TEST_F(LessonsPage, SpeedKeysStepTheSpeedForEveryLessonAndShowIt)
{
    enter();
    clickRow(4);
    ASSERT_TRUE(playedPast(200));
    // The bar's accessible description carries a "×speed" suffix only while the speed is not 1.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form->TrackBar2);
    const QString plainDescription = bar->text(QAccessible::Description);
    EXPECT_FALSE(plainDescription.contains(u'×'));
    // Finds the first label in Panel2 whose caption starts with ×, or returns nullptr if there is
    // none.
    const auto speedLabel = [&]() -> TLabel* {
        for (QWidget* child : form->Panel2->findChildren<QWidget*>())
            if (auto* label = dynamic_cast<TLabel*>(child); label && label->Caption().startsWith(u'×'))
                return label;
        return nullptr;
    };
    EXPECT_EQ(speedLabel(), nullptr);

    form->ValueListEditor1->setFocus(Qt::TabFocusReason);
    struct Step {
        Qt::Key key;
        double speed;
    };
    // Ctrl+Up and Ctrl+Down step through 0.5, 0.75, 0.9, 1.0, 1.1 and 1.25. A second Down at 0.5
    // stays at 0.5.
    const Step steps[] = {{Qt::Key_Up, 1.1}, {Qt::Key_Up, 1.25}, {Qt::Key_Down, 1.1}, {Qt::Key_Down, 1.0},
                          {Qt::Key_Down, 0.9}, {Qt::Key_Down, 0.75}, {Qt::Key_Down, 0.5}, {Qt::Key_Down, 0.5}};
    for (const Step& step : steps) {
        const int before = form->MediaPlayer2->Position();
        user::key(form->ValueListEditor1, step.key, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->MediaPlayer2->Rate(), step.speed);
        EXPECT_EQ(form->playbackKeys->speed(), step.speed);
        // Changing the speed must not move playback by more than 300 ms.
        EXPECT_NEAR(form->MediaPlayer2->Position(), before, 300) << "no jump";
        EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
        TLabel* label = speedLabel();
        if (step.speed == 1.0) {
            EXPECT_TRUE(label == nullptr || !label->isVisible());
            EXPECT_EQ(bar->text(QAccessible::Description).contains(u'×'), false);
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->isVisible());
            // The caption is × followed by QString::number of the speed, so 1.25 shows as "×1.25".
            EXPECT_EQ(label->Caption(), QStringLiteral("×") + QString::number(step.speed));
            EXPECT_TRUE(bar->text(QAccessible::Description).endsWith(label->Caption()));
        }
    }
    EXPECT_EQ(form->ValueListEditor1->Row(), 4) << "the list kept its row";

    // Up to the top under the Persian layout: 0xff52 is Up, 0xff08 BackSpace.
    for (int i = 0; i < 12; ++i)
        persianLayoutKey(form->ValueListEditor1, Qt::Key_Up, 111, 0xff52);
    EXPECT_EQ(form->MediaPlayer2->Rate(), 2.0);
    // Another lesson plays at the session's speed.
    clickRow(2);
    EXPECT_EQ(form->MediaPlayer2->FileName(), QStringLiteral("KERIV 002.mp3"));
    EXPECT_EQ(form->MediaPlayer2->Rate(), 2.0);
    // Ctrl+Backspace resets the speed to 1.0 and hides the speed display.
    persianLayoutKey(form->ValueListEditor1, Qt::Key_Backspace, 22, 0xff08);
    EXPECT_EQ(form->MediaPlayer2->Rate(), 1.0);
    EXPECT_EQ(form->playbackKeys->speed(), 1.0);
    EXPECT_TRUE(speedLabel() == nullptr || !speedLabel()->isVisible());
}

TEST_F(LessonsPage, F4RepeatsAPassageWithTwoMarksUntilPressedAgainOrTheLessonChanges)
{
    enter();
    clickRow(4);
    ASSERT_TRUE(playedPast(1000));
    TTrackBar* bar = form->TrackBar2;
    bar->setFocus(Qt::TabFocusReason);
    // The first F4 drops one mark at the current position and does not loop yet.
    user::key(bar, Qt::Key_F4);
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->Marks().size(), 1);
    const int start = bar->Marks()[0];
    EXPECT_FALSE(form->MediaPlayer2->Looping());
    ASSERT_TRUE(playedPast(start + 800));
    // The second F4 sets the end mark, loops between the two marks and jumps back to the start.
    user::key(bar, Qt::Key_F4);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->MediaPlayer2->Looping());
    ASSERT_EQ(bar->Marks().size(), 2);
    EXPECT_EQ(bar->Marks()[0], start);
    const int end = bar->Marks()[1];
    EXPECT_GE(end, start + 800);
    EXPECT_EQ(form->MediaPlayer2->LoopStart(), start);
    EXPECT_EQ(form->MediaPlayer2->LoopEnd(), end);
    // Back at the start at once, then round again.
    EXPECT_LT(form->MediaPlayer2->Position(), start + 400);
    ASSERT_TRUE(playedPast(end - 200));
    // Waits for playback to wrap from the end mark back near the start.
    ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer2->Position() < start + 300; }, 8000));
    EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);

    // A third press ends it.
    user::key(bar, Qt::Key_F4);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->MediaPlayer2->Looping());
    EXPECT_TRUE(bar->Marks().isEmpty());
    ASSERT_TRUE(playedPast(end + 300));
    EXPECT_LT(form->MediaPlayer2->Position(), end + 2000) << "on from where it was";

    // Another lesson ends a passage, and its first mark alone too.
    user::key(bar, Qt::Key_F4);
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->Marks().size(), 1);
    const int second = bar->Marks()[0];
    ASSERT_TRUE(playedPast(second + 500));
    user::key(bar, Qt::Key_F4);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->MediaPlayer2->Looping());
    // Next at the last row changes nothing, so the loop survives it. Choosing another row ends the
    // loop, and it also clears a lone first mark.
    clickButton(form->SpeedButton13);
    EXPECT_EQ(form->ValueListEditor1->Row(), 4) << "the last row: no next";
    EXPECT_TRUE(form->MediaPlayer2->Looping());
    clickRow(3);
    EXPECT_FALSE(form->MediaPlayer2->Looping());
    EXPECT_TRUE(bar->Marks().isEmpty());
    user::key(bar, Qt::Key_F4);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->Marks().size(), 1);
    clickRow(1);
    EXPECT_TRUE(bar->Marks().isEmpty());
}

}
