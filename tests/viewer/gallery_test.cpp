// The gallery page on a real TForm1 over a content tree of its own: forty
// one-colour pictures, MP3 tones and MPEG clips played through GStreamer
// (silently, in real time), real mouse and key events on the offscreen
// platform. Every picture change runs the real 500 ms wipe.
#include "viewer/Unit1.h"
#include "support/viewer_pages.h"

#include "media/MciDevice.h"
#include "support/content_files.h"
#include "support/content_tree.h"
#include "support/user_input.h"
#include "support/event_wait.h"
#include "support/qt_printers.h"
#include "support/recorded_errors.h"
#include "support/test_media.h"
#include "transitions/TransitionOverlay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

constexpr TColor kKhaki = 8958909;
const QColor kBackground(10, 10, 10);
const QColor kSoundPicture(250, 250, 0);
// Audio clips are 3 s, the tenth 1.2 s, so that its end comes soon.
constexpr double kClipSeconds = 3;
constexpr double kShortClipSeconds = 1.2;

// Picture n in a colour of its own, 60 apart in some channel from any other.
QColor pictureColour(int n)
{
    const int i = n - 1;
    return QColor(40 + 60 * (i % 4), 40 + 60 * (i / 4 % 4), 60 + 80 * (i / 16));
}

int distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

QString picturePath(int n) { return QStringLiteral("dorv/s%1.jpg").arg(n, 2, 10, QLatin1Char('0')); }
QString audioName(int n) { return QStringLiteral("dorv\\abcs%1.mp3").arg(n, 2, 10, QLatin1Char('0')); }
QString videoName(int n) { return QStringLiteral("dorv\\abcf%1.mpg").arg(n, 2, 10, QLatin1Char('0')); }

// Clips 1 and 5 are solid red and solid green, 2 to 4 a moving bar.
bool isRed(QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
bool isGreen(QColor c) { return c.green() > 200 && c.red() < 60 && c.blue() < 60; }

// The content tree, made once per test program in a folder of its own,
// which is the working directory.
const auto* const kContent = ContentTree::add([](const QString& root) {
    ContentTree::writeMenuFiles(root);
    ContentFiles::writePicture(QStringLiteral("dorvtarh/tarh02.jpg"), {800, 600}, kBackground);
    ContentFiles::writePicture(QStringLiteral("dorvtarh/sound.jpg"), {200, 150}, kSoundPicture);
    for (int n = 1; n <= 40; ++n)
        ContentFiles::writePicture(picturePath(n), {467, 322}, pictureColour(n));
    for (int n = 1; n <= 10; ++n)
        ContentTree::writeTone(QStringLiteral("dorv/abcs%1.mp3").arg(n, 2, 10, QLatin1Char('0')),
                               n == 10 ? kShortClipSeconds : kClipSeconds);
    const QString red = TestMedia::path(TestMedia::Kind::MpegRedWithAudio1s);
    const QString bar = TestMedia::path(TestMedia::Kind::MpegBarDisc4s);
    const QString green = TestMedia::path(TestMedia::Kind::MpegGreenVideoOnly1s);
    const QString videos[] = {red, bar, bar, bar, green};
    for (int n = 1; n <= 5; ++n)
        ContentFiles::copy(videos[n - 1], QStringLiteral("dorv/abcf0%1.mpg").arg(n));
}, ContentTree::WorkIn::Tree);

// A content file taken away for the life of the object.
class Missing {
public:
    explicit Missing(QString path)
        : path_(std::move(path))
    {
        EXPECT_TRUE(QFile::rename(path_, path_ + QStringLiteral(".away"))) << path_.toStdString();
    }
    ~Missing() { QFile::rename(path_ + QStringLiteral(".away"), path_); }

private:
    QString path_;
};

// The wipes run over a control: how many, how long each took from the
// overlay's showing to its going, and a frame from the first half of each.
class WipeWatch : public QObject {
public:
    explicit WipeWatch(QWidget* ground)
        : ground_(ground)
    {
        ground->installEventFilter(this);
        probe_.setInterval(1);
        connect(&probe_, &QTimer::timeout, this, [this] { look(); });
        probe_.start();
    }
    int runs = 0;
    // A frame seen of run n (from 0).
    std::vector<std::pair<int, QImage>> frames;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            if (auto* overlay = qobject_cast<TransitionOverlay*>(static_cast<QChildEvent*>(event)->child())) {
                ++runs;
                overlay_ = overlay;
                seen_ = false;
            }
        }
        return false;
    }

private:
    void look()
    {
        if (!overlay_ || seen_)
            return;
        const qreal progress = overlay_->Progress();
        if (progress >= 0.15 && progress <= 0.6) {
            frames.emplace_back(runs - 1, overlay_->grab().toImage());
            seen_ = true;
        }
    }

    QWidget* ground_;
    QPointer<TransitionOverlay> overlay_;
    bool seen_ = false;
    QTimer probe_;
};

// The variant a frame of a wipe from one colour to another shows: the
// corner the new colour spreads from (1 top left, 2 top right, 3 bottom
// right, 4 bottom left) and whether its edge is a soft band.
std::pair<int, bool> variantOf(const QImage& frame, QColor from, QColor to)
{
    qint64 sumX = 0, sumY = 0, newCount = 0, mixed = 0, all = 0;
    for (int y = 0; y < frame.height(); y += 3) {
        for (int x = 0; x < frame.width(); x += 3) {
            const QColor c = frame.pixelColor(x, y);
            ++all;
            if (distance(c, to) < 30) {
                sumX += x;
                sumY += y;
                ++newCount;
            } else if (distance(c, from) >= 30) {
                ++mixed;
            }
        }
    }
    if (newCount == 0)
        return {0, false};
    const bool right = sumX / newCount > frame.width() / 2;
    const bool bottom = sumY / newCount > frame.height() / 2;
    const int corner = bottom ? (right ? 3 : 4) : (right ? 2 : 1);
    return {corner, mixed * 50 > all};
}

class GalleryPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecordedErrors::clear();
        form = ViewerPages::start({.pageAreaAtOrigin = true});
        ASSERT_TRUE(form->MediaPlayer1->isOpen());
    }

    void TearDown() override
    {
        form.reset();
        EXPECT_EQ(RecordedErrors::take(), QStringList());
    }

    void enter()
    {
        user::click(form->Image3, form->Image3->rect().center());
        ASSERT_EQ(form->Notebook1->PageIndex(), pgGallery) << RecordedErrors::take().join(u'\n').toStdString();
    }

    void click(QWidget* button) { user::click(button, button->rect().center()); }

    // What Image21 shows where Panel7 never covers it: picture n, 0 for the
    // page background, -1 for anything else.
    int pictureShown()
    {
        const QColor c = form->Panel3->grab(QRect(180, 110, 1, 1)).toImage().pixelColor(0, 0);
        if (distance(c, kBackground) < 20)
            return 0;
        for (int n = 1; n <= 40; ++n)
            if (distance(c, pictureColour(n)) < 20)
                return n;
        return -1;
    }

    // Which number box lies above the other.
    TSpinEdit* boxOnTop() const
    {
        const QObjectList stack = form->Panel3->children();
        return stack.indexOf(form->SpinEdit4) > stack.indexOf(form->SpinEdit3) ? form->SpinEdit4 : form->SpinEdit3;
    }

    QColor panel7At(QPoint p) { return form->Panel7->grab(QRect(p, QSize(1, 1))).toImage().pixelColor(0, 0); }

    bool playing(const QString& file)
    {
        return form->MediaPlayer1->isOpen() && form->MediaPlayer1->FileName() == file
            && form->MediaPlayer1->Mode() == mpPlaying;
    }

    // Replaces the box's text by typing over all of it (Delete for none).
    void retype(TSpinEdit* box, const QString& text)
    {
        user::click(box, QPoint(20, box->height() / 2));
        ASSERT_TRUE(box->hasFocus());
        box->selectAll();
        if (text.isEmpty())
            user::key(box, Qt::Key_Delete);
        else
            user::type(box, text);
    }

    std::unique_ptr<TForm1> form;
};

}

TEST_F(GalleryPage, LaidOutAsTheArtworkExpects)
{
    const struct {
        QWidget* control;
        QRect bounds;
    } controls[] = {
        {form->Image20, {0, 0, 800, 600}},        {form->Image21, {168, 96, 467, 322}},
        {form->Panel7, {218, 126, 359, 256}},     {form->Image23, {0, 0, 359, 256}},
        {form->SpinEdit3, {369, 460, 73, 19}},    {form->SpinEdit4, {367, 460, 73, 19}},
        {form->SpeedButton3, {501, 461, 89, 19}}, {form->SpeedButton8, {211, 461, 89, 19}},
        {form->SpeedButton9, {360, 484, 89, 19}}, {form->SpeedButton4, {449, 461, 29, 19}},
        {form->SpeedButton5, {331, 461, 29, 19}}, {form->Gauge1, {273, 423, 229, 6}},
        {form->TrackBar1, {269, 442, 229, 15}},   {form->SpeedButton10, {251, 439, 19, 18}},
        {form->SpeedButton11, {499, 441, 19, 18}}, {form->SpeedButton16, {35, 551, 29, 29}},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->geometry(), c.bounds) << c.control->metaObject()->className();
        EXPECT_EQ(c.control->parentWidget(), c.control == form->Image23 ? form->Panel7 : form->Panel3);
    }
    // The four glyphs: normal and greyed, 16 x 16 each.
    for (TSpeedButton* b : {form->SpeedButton4, form->SpeedButton5, form->SpeedButton10, form->SpeedButton11}) {
        EXPECT_EQ(b->Glyph().size(), QSize(32, 16));
        EXPECT_EQ(b->NumGlyphs(), 2);
    }
    for (TSpeedButton* b : {form->SpeedButton3, form->SpeedButton8, form->SpeedButton9})
        EXPECT_TRUE(b->Glyph().isNull() && b->Caption().isEmpty() && b->Flat());
    EXPECT_EQ(form->Transition1->Milliseconds(), 500);
    EXPECT_EQ(form->TransitionList1->Transitions(0), form->Transition1);
    EXPECT_EQ(form->MediaPlayer1->Display(), form->Panel7);

    // Tab order: the two boxes, then the bar.
    enter();
    form->SpinEdit3->setFocus();
    user::key(form->SpinEdit3, Qt::Key_Tab);
    EXPECT_TRUE(form->SpinEdit4->hasFocus());
    user::key(form->SpinEdit4, Qt::Key_Tab);
    EXPECT_TRUE(form->TrackBar1->hasFocus());
}

TEST_F(GalleryPage, FirstEntryShowsNoPictureAndTheClipNumberOnTopThenNextWipesToPicture2)
{
    enter();
    EXPECT_TRUE(form->Timer2->Enabled());
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_FALSE(form->Panel7->Visible());
    EXPECT_EQ(pictureShown(), 0);
    EXPECT_EQ(boxOnTop(), form->SpinEdit4);
    EXPECT_EQ(form->SpinEdit4->Text(), QStringLiteral("1"));
    // What the eye sees of the two boxes is the silver one.
    EXPECT_EQ(form->Panel3->grab(QRect(375, 462, 1, 1)).toImage().pixelColor(0, 0), QColor(192, 192, 192));
    pump(250);
    EXPECT_EQ(form->Gauge1->Progress(), 0);

    WipeWatch wipes(form->Panel3);
    click(form->SpeedButton5);
    EXPECT_EQ(form->SpinEdit3->Text(), QStringLiteral("1"));
    EXPECT_EQ(pictureShown(), 0);
    EXPECT_EQ(wipes.runs, 0);

    QElapsedTimer clock;
    clock.start();
    click(form->SpeedButton4);
    EXPECT_GE(clock.elapsed(), 500) << "the click returns once the wipe is over";
    EXPECT_EQ(wipes.runs, 1);
    EXPECT_EQ(form->SpinEdit3->Text(), QStringLiteral("2"));
    EXPECT_EQ(pictureShown(), 2);
    EXPECT_EQ(boxOnTop(), form->SpinEdit4);
}

TEST_F(GalleryPage, NextAtPicture40WrapsToPicture1AndPreviousAt1DoesNothing)
{
    enter();
    form->SpinEdit3->setValue(40);
    ASSERT_EQ(pictureShown(), 40);
    WipeWatch wipes(form->Panel3);
    click(form->SpeedButton4);
    EXPECT_EQ(form->SpinEdit3->Text(), QStringLiteral("1"));
    EXPECT_EQ(pictureShown(), 1);
    EXPECT_EQ(wipes.runs, 1);
    click(form->SpeedButton5);
    EXPECT_EQ(form->SpinEdit3->Text(), QStringLiteral("1"));
    EXPECT_EQ(wipes.runs, 1);
}

TEST_F(GalleryPage, PictureModeShowsPicture1WithoutTheWipeAndKeepsTheNumber)
{
    enter();
    form->SpinEdit3->setValue(7);
    ASSERT_EQ(pictureShown(), 7);
    WipeWatch wipes(form->Panel3);
    click(form->SpeedButton3);
    EXPECT_EQ(pictureShown(), 1);
    EXPECT_EQ(wipes.runs, 0);
    EXPECT_EQ(form->SpinEdit3->Text(), QStringLiteral("7"));
    EXPECT_EQ(form->SpinEdit3->MaxValue(), 41);
    EXPECT_EQ(boxOnTop(), form->SpinEdit3);
    EXPECT_EQ(form->Panel3->grab(QRect(375, 462, 1, 1)).toImage().pixelColor(0, 0), QColor(255, 244, 221));
    click(form->SpeedButton4);
    EXPECT_EQ(pictureShown(), 8);
    EXPECT_EQ(wipes.runs, 1);
}

TEST_F(GalleryPage, AudioModePlaysClip1OnTheKhakiPanelWithTheSoundPicture)
{
    enter();
    form->SpinEdit3->setValue(3);
    click(form->SpeedButton8);
    EXPECT_TRUE(form->Image21->Picture().Empty());
    EXPECT_TRUE(form->Panel7->Visible());
    EXPECT_EQ(form->Panel7->Color(), kKhaki);
    EXPECT_TRUE(playing(audioName(1)));
    const int length = form->MediaPlayer1->Length();
    EXPECT_NEAR(length, kClipSeconds * 1000, 100);
    EXPECT_EQ(form->Gauge1->MaxValue(), length);
    EXPECT_EQ(form->TrackBar1->Max(), length);
    EXPECT_EQ(form->TrackBar1->Position(), 0);
    EXPECT_EQ(form->SpinEdit4->MaxValue(), 10);
    EXPECT_EQ(boxOnTop(), form->SpinEdit4);
    EXPECT_EQ(panel7At({3, 3}), QColor(189, 179, 136));
    EXPECT_LT(distance(panel7At({179, 128}), kSoundPicture), 20);
    // Around the panel, the page background: the picture was cleared.
    EXPECT_EQ(pictureShown(), 0);
    // The gauge follows the clip.
    ASSERT_TRUE(waitUntil([&] { return form->Gauge1->Progress() >= 500; }, 5000));

    click(form->SpeedButton4);
    EXPECT_TRUE(playing(audioName(2)));
    EXPECT_EQ(form->SpinEdit4->Text(), QStringLiteral("2"));
    EXPECT_LT(form->Gauge1->Progress(), 500);
}

TEST_F(GalleryPage, VideoModeDrawsTheClipsFramesInTheClipPanel)
{
    enter();
    click(form->SpeedButton9);
    EXPECT_TRUE(playing(videoName(1)));
    EXPECT_EQ(form->Panel7->Color(), clBlack);
    EXPECT_EQ(form->SpinEdit4->MaxValue(), 5);
    EXPECT_EQ(boxOnTop(), form->SpinEdit4);
    EXPECT_EQ(form->Gauge1->MaxValue(), form->MediaPlayer1->Length());
    ASSERT_TRUE(waitUntil([&] { return isRed(panel7At({179, 128})); }, 5000));
    // Scaled to the panel's height, the 352 x 288 picture leaves black beside it.
    EXPECT_EQ(panel7At({2, 128}), QColor(0, 0, 0));

    form->SpinEdit4->setValue(5);
    EXPECT_TRUE(playing(videoName(5)));
    EXPECT_TRUE(waitUntil([&] { return isGreen(panel7At({179, 128})); }, 5000));
}

// The mode buttons keep the clip number; a step from a number beyond the new
// list's end is clamped to its last clip.
TEST_F(GalleryPage, ModeButtonsKeepTheClipNumberAndStepsClampToTheList)
{
    for (const bool next : {true, false}) {
        SCOPED_TRACE(next ? "next" : "previous");
        TSpeedButton* step = next ? form->SpeedButton4 : form->SpeedButton5;
        enter();
        click(form->SpeedButton8);
        form->SpinEdit4->setValue(8);
        ASSERT_TRUE(playing(audioName(8)));
        click(form->SpeedButton9);
        EXPECT_TRUE(playing(videoName(1)));
        EXPECT_EQ(form->SpinEdit4->Text(), QStringLiteral("8"));
        click(step);
        EXPECT_EQ(form->SpinEdit4->Text(), QStringLiteral("5"));
        EXPECT_TRUE(playing(videoName(5)));
        click(form->SpeedButton16);
    }

    // Back the other way: video clip 3, audio mode, next.
    enter();
    form->SpinEdit4->setValue(3);
    ASSERT_TRUE(playing(videoName(3)));
    click(form->SpeedButton8);
    EXPECT_TRUE(playing(audioName(1)));
    EXPECT_EQ(form->SpinEdit4->Text(), QStringLiteral("3"));
    click(form->SpeedButton4);
    EXPECT_TRUE(playing(audioName(4)));
    // At the list's ends the steps do nothing: the clip plays on.
    form->SpinEdit4->setValue(10);
    click(form->SpeedButton4);
    EXPECT_TRUE(playing(audioName(10)));
    form->SpinEdit4->setValue(1);
    click(form->SpeedButton5);
    EXPECT_TRUE(playing(audioName(1)));
}

TEST_F(GalleryPage, AClipThatEndsPlaysAgainAndTheGaugeRunsAgain)
{
    enter();
    click(form->SpeedButton8);
    form->SpinEdit4->setValue(10);
    ASSERT_TRUE(playing(audioName(10)));
    ASSERT_TRUE(waitUntil([&] { return form->Gauge1->Progress() >= 900; }, 5000));
    EXPECT_TRUE(waitUntil([&] { return form->Gauge1->Progress() > 0 && form->Gauge1->Progress() < 500; }, 5000));
    EXPECT_TRUE(playing(audioName(10)));
}

TEST_F(GalleryPage, BothPauseButtonsPauseAndResume)
{
    for (bool stopSign : {false, true}) {
        SCOPED_TRACE(stopSign ? "stop sign" : "pause sign");
        TSpeedButton* button = stopSign ? form->SpeedButton11 : form->SpeedButton10;
        enter();
        click(form->SpeedButton8);
        ASSERT_TRUE(playing(audioName(1)));
        click(button);
        EXPECT_EQ(form->MediaPlayer1->Mode(), mpPaused);
        const int at = form->MediaPlayer1->Position();
        pump(300);
        EXPECT_EQ(form->MediaPlayer1->Position(), at);
        click(button);
        EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
        click(form->SpeedButton16);
    }
}

TEST_F(GalleryPage, MovingTheBarWhilePausedPlaysOnFromTheBarsPosition)
{
    enter();
    click(form->SpeedButton8);
    click(form->SpeedButton10);
    ASSERT_EQ(form->MediaPlayer1->Mode(), mpPaused);
    // A press beside the thumb moves it a page along.
    TTrackBar* bar = form->TrackBar1;
    bar->setPageSize(1000);
    user::click(bar, QPoint(bar->width() - 8, bar->height() / 2));
    ASSERT_EQ(bar->Position(), 1000);
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    EXPECT_GE(form->MediaPlayer1->Position(), 1000);
    EXPECT_LT(form->MediaPlayer1->Position(), 2000);
    // Playback leaves the bar where it is.
    pump(300);
    EXPECT_EQ(bar->Position(), 1000);
}

TEST_F(GalleryPage, LeavingInVideoModeAndComingBackShowsTheBlackPanelWithNothingPlaying)
{
    enter();
    click(form->SpeedButton9);
    click(form->SpeedButton4);
    ASSERT_TRUE(playing(videoName(2)));
    click(form->SpeedButton16);
    ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_FALSE(form->Timer2->Enabled());
    EXPECT_TRUE(playing(QStringLiteral("dorvtarh\\allah.mp3")));

    enter();
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_TRUE(form->Panel7->Visible());
    pump(250);
    EXPECT_EQ(panel7At({179, 128}), QColor(0, 0, 0));
    EXPECT_EQ(form->Gauge1->Progress(), 0);
    click(form->SpeedButton4);
    EXPECT_TRUE(playing(videoName(3)));
}

TEST_F(GalleryPage, TypedPictureNumbersShowAtOnceAndAreClampedOnLeaving)
{
    enter();
    click(form->SpeedButton3);
    ASSERT_EQ(pictureShown(), 1);
    form->SpinEdit3->setValue(3);
    ASSERT_EQ(pictureShown(), 3);

    // Emptied, the box reads 1.
    retype(form->SpinEdit3, QString());
    EXPECT_EQ(form->SpinEdit3->Text(), QString());
    EXPECT_EQ(pictureShown(), 1);
    user::type(form->SpinEdit3, QStringLiteral("5"));
    EXPECT_EQ(pictureShown(), 5);
    WipeWatch wipes(form->Panel3);
    user::type(form->SpinEdit3, QStringLiteral("0"));
    EXPECT_EQ(form->SpinEdit3->Text(), QStringLiteral("50"));
    EXPECT_EQ(pictureShown(), 5);
    EXPECT_EQ(wipes.runs, 0);
    // Leaving the box clamps 50 to 41, which is picture 1.
    user::key(form->SpinEdit3, Qt::Key_Tab);
    EXPECT_EQ(form->SpinEdit3->Text(), QStringLiteral("1"));
    EXPECT_EQ(pictureShown(), 1);
    EXPECT_EQ(wipes.runs, 1);
}

TEST_F(GalleryPage, AMissingBackgroundLeavesTheMenuWithItsMusic)
{
    Missing away(QStringLiteral("dorvtarh/tarh02.jpg"));
    user::click(form->Image3, form->Image3->rect().center());
    const QStringList errors = RecordedErrors::take();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot open file \""))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("tarh02.jpg"))) << errors[0].toStdString();
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_FALSE(form->Timer2->Enabled());
    EXPECT_TRUE(playing(QStringLiteral("dorvtarh\\allah.mp3")));
}

TEST_F(GalleryPage, AMissingPictureIsReportedAndThePreviousOneStaysWithoutAWipe)
{
    enter();
    click(form->SpeedButton3);
    {
        Missing away(picturePath(2));
        WipeWatch wipes(form->Panel3);
        click(form->SpeedButton4);
        const QStringList errors = RecordedErrors::take();
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("s02.jpg"))) << errors[0].toStdString();
        EXPECT_EQ(form->SpinEdit3->Text(), QStringLiteral("2"));
        EXPECT_EQ(pictureShown(), 1);
        EXPECT_EQ(wipes.runs, 0);
    }
    // Picture 1 missing: the mode button has closed and hidden, no more.
    click(form->SpeedButton8);
    Missing away(picturePath(1));
    click(form->SpeedButton3);
    const QStringList errors = RecordedErrors::take();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("s01.jpg"))) << errors[0].toStdString();
    EXPECT_FALSE(form->Panel7->Visible());
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_EQ(boxOnTop(), form->SpinEdit4);
}

TEST_F(GalleryPage, AMissingSoundPictureStopsTheAudioModeBeforeTheColourAndTheClip)
{
    enter();
    click(form->SpeedButton9);
    ASSERT_TRUE(playing(videoName(1)));
    Missing away(QStringLiteral("dorvtarh/sound.jpg"));
    click(form->SpeedButton8);
    const QStringList errors = RecordedErrors::take();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("sound.jpg"))) << errors[0].toStdString();
    // Named, not opened: the video plays on in the black panel.
    EXPECT_EQ(form->MediaPlayer1->FileName(), audioName(1));
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    EXPECT_EQ(form->Panel7->Color(), clBlack);
    EXPECT_TRUE(form->Image21->Picture().Empty());
    EXPECT_EQ(form->SpinEdit4->MaxValue(), 5);
}

// A clip that cannot be opened: the one playing is already closed, and
// nothing after the opening happens.
TEST_F(GalleryPage, AMissingClipReportsTheMediaErrorAndLeavesRangesAndStacking)
{
    enter();
    click(form->SpeedButton8);
    ASSERT_TRUE(playing(audioName(1)));
    const int length = form->Gauge1->MaxValue();
    click(form->SpeedButton3);
    ASSERT_EQ(boxOnTop(), form->SpinEdit3);

    Missing away(QStringLiteral("dorv/abcf01.mpg"));
    click(form->SpeedButton9);
    ASSERT_EQ(RecordedErrors::take(), QStringList{MciDevice::errorString(MciDevice::ErrFileNotFound)});
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_TRUE(form->Panel7->Visible());
    EXPECT_EQ(form->Panel7->Color(), kKhaki) << "the audio list stays chosen";
    EXPECT_EQ(form->SpinEdit4->MaxValue(), 10);
    EXPECT_EQ(boxOnTop(), form->SpinEdit3);
    EXPECT_EQ(form->Gauge1->MaxValue(), length);
    EXPECT_EQ(form->TrackBar1->Max(), length);

    // Through the clip number: the audio clip playing is closed by the open.
    click(form->SpeedButton8);
    ASSERT_TRUE(playing(audioName(1)));
    {
        Missing alsoAway(QStringLiteral("dorv/abcs02.mp3"));
        click(form->SpeedButton4);
        ASSERT_EQ(RecordedErrors::take(), QStringList{MciDevice::errorString(MciDevice::ErrFileNotFound)});
        EXPECT_FALSE(form->MediaPlayer1->isOpen());
        EXPECT_EQ(form->SpinEdit4->Text(), QStringLiteral("2"));
    }
}

// No clip open (on entry, in picture mode, after a failed opening): the
// pause buttons and the bar do nothing and say nothing.
TEST_F(GalleryPage, PauseButtonsAndBarDoNothingWithNoClipOpen)
{
    enter();
    TTrackBar* bar = form->TrackBar1;
    const std::function<void()> actions[] = {
        [&] { click(form->SpeedButton10); },
        [&] { click(form->SpeedButton11); },
        [&] { user::click(bar, QPoint(bar->width() - 8, bar->height() / 2)); },
        [&] { bar->setFocus(); user::key(bar, Qt::Key_Right); },
    };
    for (const auto& act : actions) {
        act();
        EXPECT_EQ(RecordedErrors::take(), QStringList());
        EXPECT_FALSE(form->MediaPlayer1->isOpen());
    }
    EXPECT_GT(bar->Position(), 0) << "the bar itself moved";
}

// A clip number naming no clip of the list plays nothing; whatever the
// player had stays as it was.
TEST_F(GalleryPage, AClipNumberNamingNoClipLeavesThePlayerAsItWas)
{
    enter();
    // First visit, black panel: the menu's music is not opened again.
    retype(form->SpinEdit4, QStringLiteral("0"));
    EXPECT_EQ(form->SpinEdit4->Text(), QStringLiteral("0"));
    EXPECT_TRUE(form->Panel7->Visible());
    EXPECT_FALSE(form->MediaPlayer1->isOpen());

    // Audio clip 3 playing: 0 names no clip of this list either.
    click(form->SpeedButton8);
    form->SpinEdit4->setValue(3);
    ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer1->Position() >= 400; }, 10000));
    const int at = form->MediaPlayer1->Position();
    retype(form->SpinEdit4, QStringLiteral("0"));
    EXPECT_TRUE(playing(audioName(3)));
    EXPECT_GE(form->MediaPlayer1->Position(), at);
    EXPECT_EQ(RecordedErrors::take(), QStringList());
}

// Each picture change wipes for 500 ms, in a variant picked at random. The
// seed gives six runs in five variants, none more than twice: any four runs
// seen show at least two.
TEST_F(GalleryPage, TheWipesVariantChangesFromRunToRun)
{
    enter();
    form->Transition1->seedVariants(3);
    WipeWatch wipes(form->Panel3);
    std::set<std::pair<int, bool>> variants;
    for (int n = 2; n <= 7; ++n) {
        QElapsedTimer clock;
        clock.start();
        click(form->SpeedButton4);
        EXPECT_GE(clock.elapsed(), 500);
        ASSERT_EQ(pictureShown(), n);
    }
    ASSERT_EQ(wipes.runs, 6);
    ASSERT_GE(wipes.frames.size(), 4u) << "too busy a machine to see the runs";
    for (const auto& [run, frame] : wipes.frames) {
        // Run 0 wipes from the empty area to picture 2, run r from r + 1 to r + 2.
        const auto variant = variantOf(frame, run == 0 ? kBackground : pictureColour(run + 1), pictureColour(run + 2));
        EXPECT_NE(variant.first, 0) << "run " << run;
        variants.insert(variant);
    }
    EXPECT_GE(variants.size(), 2u);
}

// The listeners' keys reach the clips wherever the focus is on the page (a
// number box gives up Ctrl with Up and Down); the menu's music keeps its own
// speed, and the clips get the session's back with the page.
TEST_F(GalleryPage, SpeedSkipAndRepeatKeysPlayTheClipsAndLeaveTheMusicAlone)
{
    enter();
    click(form->SpeedButton8);
    ASSERT_TRUE(playing(audioName(1)));
    form->SpinEdit4->setFocus(Qt::TabFocusReason);
    user::key(form->SpinEdit4, Qt::Key_Up, Qt::ControlModifier);
    user::key(form->SpinEdit4, Qt::Key_Up, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->SpinEdit4->Value(), 1) << "no other clip";
    EXPECT_EQ(form->MediaPlayer1->Rate(), 1.25);
    EXPECT_TRUE(playing(audioName(1)));

    form->TrackBar1->setFocus(Qt::TabFocusReason);
    const int barAt = form->TrackBar1->Position();
    ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer1->Position() >= 900; }, 5000));
    user::key(form->TrackBar1, Qt::Key_Left, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_LT(form->MediaPlayer1->Position(), 500) << "clamped to the clip's start";
    EXPECT_TRUE(playing(audioName(1)));
    EXPECT_EQ(form->TrackBar1->Position(), barAt) << "playback does not move the bar";
    user::key(form->TrackBar1, Qt::Key_F4);
    ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer1->Position() >= 700; }, 5000));
    user::key(form->TrackBar1, Qt::Key_F4);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->MediaPlayer1->Looping());
    EXPECT_EQ(form->TrackBar1->Marks().size(), 2);

    // Back on the menu the music plays at 1; the next clip at the session's.
    click(form->SpeedButton16);
    ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_TRUE(form->MediaPlayer1->isOpen());
    EXPECT_EQ(form->MediaPlayer1->Rate(), 1.0);
    EXPECT_FALSE(form->MediaPlayer1->Looping());
    enter();
    click(form->SpeedButton9);
    ASSERT_TRUE(playing(videoName(1)));
    EXPECT_EQ(form->MediaPlayer1->Rate(), 1.25);
    EXPECT_TRUE(form->TrackBar1->Marks().isEmpty());
}
