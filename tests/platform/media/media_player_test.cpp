/*
 * Drives TMediaPlayer through real media files from TestMedia and checks lengths, open failures,
 * modes, positions, the order of its notifications and video drawing into display widgets. The
 * Player helper records every notification value in the order it arrives, so a test can compare
 * the whole sequence with one vector. Notifications come after the command has returned, so tests
 * wait with waitUntil or pump instead of checking straight after a call. Playback runs in real
 * time, and timing checks leave slack below the clip length.
 */
#include "support/test_media.h"
#include "support/event_wait.h"

#include "app/exceptions.h"
#include "controls/TMediaPlayer.h"
#include "media/MciDevice.h"
#include "media/VideoSurface.h"
#include "support/failure.h"
#include "support/recorded_errors.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>
#include <QWidget>

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using TestMedia::Kind;

namespace {

// A player whose notifications are collected in order.
struct Player {
    // The player under test; the lambda set in the constructor captures this, so a Player must
    // stay where it was built.
    TMediaPlayer mp;
    // Every NotifyValue seen, oldest first; tests clear it to start a new sequence.
    std::vector<TMPNotifyValues> notes;

    Player()
    {
        // Checks that the sender is this player, then stores the value that NotifyValue holds at
        // that moment.
        mp.OnNotify = [this](QObject* sender) {
            EXPECT_EQ(sender, &mp);
            notes.push_back(mp.NotifyValue());
        };
    }
    // Setting the file name and calling Open on a player that is already open exercises the
    // close-first rule as well.
    void open(Kind kind)
    {
        mp.setFileName(TestMedia::path(kind));
        mp.Open();
    }
    // True once at least n notifications have arrived. Returns false on timeout, so callers wrap
    // it in ASSERT_TRUE and stop rather than read a short vector.
    bool waitForNotes(std::size_t n, int timeoutMs = 15000)
    {
        return waitUntil([&] { return notes.size() >= n; }, timeoutMs);
    }
    // Until the play has come at least ms into the file.
    bool waitForPosition(int ms) { return waitUntil([&] { return mp.Position() >= ms; }, 10000); }
};


// The message every command raises when no device is open; also the one the error box receives in
// the handler test.
const QString kNotOpen = QStringLiteral("No MCI device open");

// Opens each kind of clip on a fresh player and checks Length against an independent decode, the
// track and position rules, and the stopped mode right after Open.
TEST(MediaLength, MatchesTheDecodedDurationForEveryKind)
{
    // Covers constant and variable rate MP3 with and without a Xing header, short and three-minute
    // clips, WAV, and MPEG video with and without audio.
    const Kind kinds[] = {Kind::ToneCbr1s, Kind::ToneCbrXing1s, Kind::TicksVbr1s, Kind::TicksVbrXing1s,
                          Kind::ToneCbr3min, Kind::TicksVbr3min, Kind::TicksVbrXing3min, Kind::Wav1s,
                          Kind::MpegRedWithAudio1s, Kind::MpegGreenVideoOnly1s};
    for (Kind kind : kinds) {
        const TestMedia::Info info = TestMedia::info(kind);
        const QString file = TestMedia::path(kind);
        const std::int64_t decoded = TestMedia::decodedDurationMs(file);
        TMediaPlayer mp;
        mp.setFileName(file);
        ASSERT_NO_THROW(mp.Open()) << info.name;
        // Within one MPEG audio frame (26.1 ms) and the rounding of both figures.
        EXPECT_NEAR(mp.Length(), decoded, 27) << info.name;
        // Encoders add at most a few frames of delay and padding.
        EXPECT_NEAR(mp.Length(), info.seconds * 1000, 120) << info.name;
        // A file has exactly one track: track 1 equals the whole length and track 2 is out of
        // range.
        EXPECT_EQ(mp.TrackLength(1), mp.Length()) << info.name;
        EXPECT_EQ(failure<EMCIDeviceError>([&] { mp.TrackLength(2); }), MciDevice::errorString(MciDevice::ErrOutOfRange));
        EXPECT_EQ(mp.Position(), 0) << info.name;
        EXPECT_EQ(mp.Mode(), mpStopped) << info.name;
    }
}

TEST(MediaOpen, FailuresTellWhatIsWrongAndLeaveThePlayerClosed)
{
    const QString dir = TestMedia::scratchDir();
    // The temporary QFile is destroyed at the end of the statement, which leaves a zero-byte file
    // behind.
    QFile(dir + QStringLiteral("/empty.mp3")).open(QIODevice::WriteOnly);
    QFile text(dir + QStringLiteral("/text.mp3"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Forty copies of the sentence give a file of about two kilobytes with no audio frames in it.
    text.write(QByteArray("Just some words in a text file, nothing to hear.\n").repeated(40));
    text.close();
    // A directory with a media extension: the name resolves, but its contents cannot be read as a
    // file.
    QDir(dir).mkdir(QStringLiteral("folder.wav"));
    // Valid MP3 data under an extension that no device handles, so the extension alone decides the
    // error.
    QFile::copy(TestMedia::path(Kind::ToneCbr1s), dir + QStringLiteral("/tone.ogg"));

    const struct {
        const char* file;
        int code;
    } cases[] = {
        {"missing.mp3", MciDevice::ErrFileNotFound},
        {"nofolder/missing.mpg", MciDevice::ErrFileNotFound},
        {"empty.mp3", MciDevice::ErrEmptyFile},
        {"text.mp3", MciDevice::ErrInvalidFile},
        {"folder.wav", MciDevice::ErrFileRead},
        {"tone.ogg", MciDevice::ErrNoDeviceForExtension},
    };
    // A new Player for each case, so notes and state from one case cannot reach the next.
    for (const auto& c : cases) {
        Player p;
        // Each failing open starts from an open device; the isOpen and Play checks then show that
        // the failure closed it.
        p.open(Kind::ToneCbr1s); // a failing open closes what was open
        p.mp.setFileName(dir + u'/' + QString::fromLatin1(c.file));
        EXPECT_EQ(failure<EMCIDeviceError>([&] { p.mp.Open(); }), MciDevice::errorString(c.code)) << c.file;
        EXPECT_FALSE(p.mp.isOpen()) << c.file;
        EXPECT_EQ(failure<EMCIDeviceError>([&] { p.mp.Play(); }), kNotOpen) << c.file;
    }
    // Only key phrases are checked, so the exact wording of each message can change without
    // breaking the test.
    const QString texts[] = {MciDevice::errorString(MciDevice::ErrFileNotFound),
                             MciDevice::errorString(MciDevice::ErrEmptyFile),
                             MciDevice::errorString(MciDevice::ErrFileRead),
                             MciDevice::errorString(MciDevice::ErrInvalidFile),
                             MciDevice::errorString(MciDevice::ErrNoDecoder)};
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Cannot find")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("empty")));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("cannot be read")));
    EXPECT_TRUE(texts[3].contains(QStringLiteral("not in the correct format")));
    EXPECT_TRUE(texts[4].contains(QStringLiteral("No decoder")));
    // Any code outside the table, positive or negative, maps to the same fallback text.
    EXPECT_EQ(MciDevice::errorString(4711), QStringLiteral("Unknown error code"));
    EXPECT_EQ(MciDevice::errorString(-1), QStringLiteral("Unknown error code"));
}

TEST(MediaOpen, FailsWithNoDecoderWhenNoneIsInstalledForTheStream)
{
    const QString file = TestMedia::path(Kind::ToneCbr1s);
    // Opening once first lets the device rank its decoders before the ranks are changed below.
    TMediaPlayer warmUp; // the device ranks its decoders on first use
    warmUp.setFileName(file);
    warmUp.Open();
    warmUp.Close();

    // Hide every decoder of MPEG audio, as on a machine without them.
    std::vector<std::pair<GstPluginFeature*, guint>> hidden;
    // Caps of parsed MPEG-1 Layer III audio, which is what the tone file holds.
    GstCaps* mp3 = gst_caps_from_string("audio/mpeg, mpegversion=(int)1, layer=(int)3, parsed=(boolean)true");
    GList* decoders = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODER, GST_RANK_NONE);
    for (GList* l = decoders; l; l = l->next) {
        auto* f = GST_ELEMENT_FACTORY(l->data);
        if (gst_element_factory_can_sink_any_caps(f, mp3)) {
            // Takes a reference so the feature outlives the list freed below, and keeps the old
            // rank so it can be put back.
            hidden.emplace_back(GST_PLUGIN_FEATURE(gst_object_ref(f)), gst_plugin_feature_get_rank(GST_PLUGIN_FEATURE(f)));
            // A rank of NONE leaves the factory installed but hides it from automatic selection.
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(f), GST_RANK_NONE);
        }
    }
    gst_plugin_feature_list_free(decoders);
    gst_caps_unref(mp3);
    // With nothing hidden the check below would prove nothing, so the test stops here.
    ASSERT_FALSE(hidden.empty());

    TMediaPlayer mp;
    mp.setFileName(file);
    EXPECT_EQ(failure<EMCIDeviceError>([&] { mp.Open(); }), MciDevice::errorString(MciDevice::ErrNoDecoder));
    EXPECT_FALSE(mp.isOpen());

    // Restores every rank before the final Open; EXPECT failures above do not return, so this
    // always runs.
    for (auto& [feature, rank] : hidden) {
        gst_plugin_feature_set_rank(feature, rank);
        gst_object_unref(feature);
    }
    // With the decoders back, the same player opens again, so the failure did not stick to it.
    EXPECT_NO_THROW(mp.Open());
}

TEST(MediaOpen, FileNameIsAWindowsPathRelativeToTheWorkingDirectory)
{
    const QString root = TestMedia::scratchDir() + QStringLiteral("/root");
    QDir().mkpath(root + QStringLiteral("/Clips"));
    // The file on disk uses a different case than the name the test opens.
    QFile::copy(TestMedia::path(Kind::ToneCbr1s), root + QStringLiteral("/Clips/Tone.MP3"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(root);
    TMediaPlayer mp;
    // Backslashes and lower case must both resolve to Clips/Tone.MP3 under the working directory.
    mp.setFileName(QStringLiteral("clips\\tone.mp3"));
    EXPECT_NO_THROW(mp.Open());
    EXPECT_TRUE(mp.isOpen());
    // Puts the working directory back so later tests resolve their paths as before.
    QDir::setCurrent(before);
}

TEST(MediaPlayer, CommandsWithoutAnOpenDeviceRaiseNoMciDeviceOpen)
{
    Player p;
    EXPECT_EQ(failure<EMCIDeviceError>([&] { p.mp.Play(); }), kNotOpen);
    EXPECT_EQ(failure<EMCIDeviceError>([&] { p.mp.Pause(); }), kNotOpen);
    EXPECT_EQ(failure<EMCIDeviceError>([&] { p.mp.setPosition(0); }), kNotOpen);
    EXPECT_EQ(failure<EMCIDeviceError>([&] { p.mp.Length(); }), kNotOpen);
    EXPECT_EQ(failure<EMCIDeviceError>([&] { p.mp.TrackLength(1); }), kNotOpen);
    // Close, Position and Mode are the queries that keep working on a closed player: no throw, 0
    // and mpNotReady.
    EXPECT_NO_THROW(p.mp.Close());
    EXPECT_EQ(p.mp.Position(), 0);
    EXPECT_EQ(p.mp.Mode(), mpNotReady);
    // Lets any queued notification arrive; none must, because no command ran.
    pump(50);
    EXPECT_TRUE(p.notes.empty());
}

TEST(MediaPlayer, PlayToTheEndNotifiesSuccessOnceAfterTheDuration)
{
    Player p;
    p.open(Kind::ToneCbr1s);
    // Read before Play so the wait below can be compared with the clip length.
    const int length = p.mp.Length();
    QElapsedTimer t;
    t.start();
    p.mp.Play();
    EXPECT_EQ(p.mp.Mode(), mpPlaying);
    EXPECT_TRUE(p.notes.empty()); // never while the command runs
    ASSERT_TRUE(p.waitForNotes(1));
    // Allows 100 ms for the clock starting before Play and for rounding; a play that ended early
    // fails.
    EXPECT_GE(t.elapsed(), length - 100);
    EXPECT_EQ(p.notes, std::vector<TMPNotifyValues>{nvSuccessful});
    EXPECT_EQ(p.mp.Mode(), mpStopped);
    // At the end the position is exactly the length, not a little past it.
    EXPECT_EQ(p.mp.Position(), length);
    // Waits longer to make sure the success is reported only once.
    pump(300);
    EXPECT_EQ(p.notes.size(), 1u);
}

// Each case runs in a process of its own: here the open races the
// preparation that has just begun on its thread.
TEST(MediaOpen, OpensWhileGStreamerIsPreparedInTheBackground)
{
    MciDevice::prepareInBackground();
    // A second call must not start another preparation.
    MciDevice::prepareInBackground(); // once is enough; again does nothing
    Player p;
    p.open(Kind::ToneCbr1s);
    // Within 60 ms of the nominal second even though preparation may still be running.
    EXPECT_NEAR(p.mp.Length(), 1000, 60);
    p.mp.Play();
    ASSERT_TRUE(p.waitForNotes(1));
    EXPECT_EQ(p.notes, std::vector<TMPNotifyValues>{nvSuccessful});
}

TEST(MediaPlayer, PositionAdvancesInRealTimeWhilePlaying)
{
    Player p;
    p.open(Kind::ToneCbr2s);
    QElapsedTimer clock;
    clock.start();
    p.mp.Play();
    ASSERT_TRUE(p.waitForPosition(300));
    // Reaching 300 ms of the clip in under 270 ms of wall time would mean playing faster than real
    // time.
    EXPECT_GE(clock.elapsed(), 300 - 30) << "no faster than the clock";
    EXPECT_LT(p.mp.Position(), p.mp.Length());
    EXPECT_EQ(p.mp.Mode(), mpPlaying);
}

TEST(MediaPlayer, SeekDuringPlayAbortsItAndStandsStill)
{
    Player p;
    p.open(Kind::ToneCbr2s);
    p.mp.Play();
    ASSERT_TRUE(p.waitForPosition(300));
    // A seek while playing stops the play rather than continuing from the new place.
    p.mp.setPosition(500);
    EXPECT_EQ(p.mp.Mode(), mpStopped);
    EXPECT_EQ(p.mp.Position(), 500);
    // Length + 1 and -1 both lie outside 0 to Length, and a failed seek leaves the position at
    // 500.
    EXPECT_EQ(failure<EMCIDeviceError>([&] { p.mp.setPosition(p.mp.Length() + 1); }), MciDevice::errorString(MciDevice::ErrOutOfRange));
    EXPECT_EQ(failure<EMCIDeviceError>([&] { p.mp.setPosition(-1); }), MciDevice::errorString(MciDevice::ErrOutOfRange));
    EXPECT_EQ(p.mp.Position(), 500);
    // The stopped play still notifies, as aborted.
    ASSERT_TRUE(p.waitForNotes(1));
    // The 2 s clip has 1.5 s left after 500 ms, so 2.5 s would have reached the end if it were
    // still playing.
    pump(2500); // longer than the rest of the clip: it stands still
    EXPECT_EQ(p.mp.Position(), 500);
    EXPECT_EQ(p.notes, std::vector<TMPNotifyValues>{nvAborted});
}

TEST(MediaPlayer, ASecondNotifyingPlaySupersedesTheFirst)
{
    Player p;
    p.open(Kind::ToneCbr1s);
    p.mp.Play();
    ASSERT_TRUE(p.waitForPosition(200));
    // Playing again while playing keeps the mode but ends the first request.
    p.mp.Play();
    EXPECT_EQ(p.mp.Mode(), mpPlaying);
    ASSERT_TRUE(p.waitForNotes(2));
    // The first play is reported as superseded, the second as successful when the clip ends.
    EXPECT_EQ(p.notes, (std::vector<TMPNotifyValues>{nvSuperseded, nvSuccessful}));
}

TEST(MediaPlayer, PauseToggleKeepsThePositionAndTheNotification)
{
    Player p;
    p.open(Kind::ToneCbr2s);
    // Pause only acts while playing or paused; when stopped the mode stays mpStopped.
    p.mp.Pause(); // stopped: nothing happens
    EXPECT_EQ(p.mp.Mode(), mpStopped);

    p.mp.Play();
    ASSERT_TRUE(p.waitForPosition(400));
    p.mp.Pause();
    EXPECT_EQ(p.mp.Mode(), mpPaused);
    const int paused = p.mp.Position();
    // The wait reached 400 ms, so more than 200 ms shows that Pause did not rewind.
    EXPECT_GT(paused, 200);
    pump(500);
    // 500 ms of waiting while paused must not move the position.
    EXPECT_EQ(p.mp.Position(), paused);

    // A second Pause resumes rather than staying paused.
    p.mp.Pause();
    EXPECT_EQ(p.mp.Mode(), mpPlaying);
    EXPECT_GE(p.mp.Position(), paused);
    // Resuming starts from the paused position; 400 ms of margin allows for the time since resume.
    EXPECT_LT(p.mp.Position(), paused + 400);
    // The notify request of the first Play carries through pause and resume, with no note in
    // between.
    EXPECT_TRUE(p.notes.empty());
    ASSERT_TRUE(p.waitForNotes(1));
    EXPECT_EQ(p.notes, std::vector<TMPNotifyValues>{nvSuccessful});
}

TEST(MediaPlayer, ToggleSeekAndPlayFromPausePlaysOnFromTheNewPosition)
{
    // The sequence a seek bar runs: pause toggle, seek, play.
    Player p;
    p.open(Kind::ToneCbr2s);
    p.mp.Play();
    ASSERT_TRUE(p.waitForPosition(200));
    p.mp.Pause();
    ASSERT_EQ(p.mp.Mode(), mpPaused);

    p.mp.Pause(); // resumes
    // The seek after resuming stops the play, which produces the aborted note.
    p.mp.setPosition(1500);
    p.mp.Play();
    EXPECT_EQ(p.mp.Mode(), mpPlaying);
    EXPECT_GE(p.mp.Position(), 1500);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(p.waitForNotes(2));
    // Only the last 500 ms of the 2 s clip remain, so the success must come well before 1.5 s.
    EXPECT_LT(t.elapsed(), 1500); // only the rest after the new position played
    EXPECT_EQ(p.notes, (std::vector<TMPNotifyValues>{nvAborted, nvSuccessful}));
}

TEST(MediaPlayer, PlayAtTheEndRewindsFirstWhenAutoRewindIsOn)
{
    Player p;
    p.open(Kind::ToneCbr1s);
    // AutoRewind is on by default.
    EXPECT_TRUE(p.mp.AutoRewind());
    p.mp.setPosition(p.mp.Length());
    p.mp.Play();
    EXPECT_EQ(p.mp.Mode(), mpPlaying);
    ASSERT_TRUE(p.waitForPosition(100));
    // Having reached 100 ms while below the length shows the play restarted from 0.
    EXPECT_LT(p.mp.Position(), p.mp.Length());
    ASSERT_TRUE(p.waitForNotes(1));
    EXPECT_EQ(p.notes.back(), nvSuccessful);

    // Without it a play from the end has nothing to play and completes at once.
    p.notes.clear();
    p.mp.setAutoRewind(false);
    p.mp.Play();
    // The play ends at once: stopped, position still at the end.
    EXPECT_EQ(p.mp.Mode(), mpStopped);
    EXPECT_EQ(p.mp.Position(), p.mp.Length());
    // The success still arrives, within a short timeout.
    ASSERT_TRUE(p.waitForNotes(1, 2000));
    EXPECT_EQ(p.notes, std::vector<TMPNotifyValues>{nvSuccessful});
}

TEST(MediaPlayer, TheRestartRuleLoopsAClip)
{
    TMediaPlayer mp;
    int rounds = 0;
    std::vector<TMPNotifyValues> others;
    // The handler keeps only successes; anything else goes to others, which must stay empty.
    mp.OnNotify = [&](QObject*) {
        if (mp.NotifyValue() != nvSuccessful) {
            others.push_back(mp.NotifyValue());
            return;
        }
        // The third success ends the loop; the first two seek to 0 and play again.
        if (++rounds == 3)
            return;
        // The seek before Play is needed: AutoRewind is not relied on to restart from the end.
        mp.setPosition(0);
        mp.Play();
    };
    mp.setFileName(TestMedia::path(Kind::ToneCbr1s));
    mp.Open();
    QElapsedTimer t;
    t.start();
    mp.Play();
    ASSERT_TRUE(waitUntil([&] { return rounds == 3; }, 20000));
    // Three full passes of the clip, with 300 ms slack for start-up and rounding.
    EXPECT_GE(t.elapsed(), 3 * mp.Length() - 300);
    EXPECT_TRUE(others.empty());
    EXPECT_EQ(mp.Mode(), mpStopped);
}

TEST(MediaPlayer, NotifyRequestIsUsedUpByTheNextCommand)
{
    Player p;
    // Set before Open, so the request goes to the open command.
    p.mp.setNotify(true);
    p.open(Kind::ToneCbr1s);
    EXPECT_TRUE(p.notes.empty());
    // Open notifies success after it returns, never during it.
    ASSERT_TRUE(p.waitForNotes(1, 2000));
    EXPECT_EQ(p.notes, std::vector<TMPNotifyValues>{nvSuccessful});

    // Used up: the next open asks for nothing.
    p.notes.clear();
    // A second Open with no new request notifies nothing.
    p.mp.Open();
    pump(200);
    EXPECT_TRUE(p.notes.empty());

    // A request not to notify makes a play silent; the next play asks again.
    p.mp.setNotify(false);
    // Notify false silences this play, so the seek that stops it produces no aborted note.
    p.mp.Play();
    p.mp.setPosition(0);
    pump(200);
    EXPECT_TRUE(p.notes.empty());
    // Each Play asks to be notified again unless told otherwise.
    p.mp.Play();
    ASSERT_TRUE(p.waitForNotes(1));
    EXPECT_EQ(p.notes, std::vector<TMPNotifyValues>{nvSuccessful});
}

TEST(MediaPlayer, LateSuccessIsDroppedAndHandlerFailuresGoToTheErrorBox)
{
    RecordedErrors::clear();
    TMediaPlayer mp;
    // The handler seeks whatever the note says, so a note after Close makes it call setPosition on
    // a closed player.
    mp.OnNotify = [&](QObject*) { mp.setPosition(0); };
    mp.setFileName(TestMedia::path(Kind::ToneCbr1s));
    mp.Open();
    mp.setPosition(mp.Length());
    mp.setAutoRewind(false);
    // Position at the end with AutoRewind off: the play finishes before Close runs.
    mp.Play(); // completes at once
    mp.Close();
    pump(200);
    // The play ended before the close, so its success is dropped: nothing to
    // restart, no seek on a closed player.
    EXPECT_TRUE(RecordedErrors::take().isEmpty());

    mp.Open();
    mp.Play();
    // The aborted note reaches the handler after Close, and its failing seek is caught and shown
    // in the error box.
    mp.Close(); // aborts the play; the handler's seek then fails
    ASSERT_TRUE(waitUntil([] { return !RecordedErrors::messages().isEmpty(); }, 5000));
    pump(200);
    // Exactly one message, the not-open error, after waiting to catch any second one.
    EXPECT_EQ(RecordedErrors::take(), QStringList{kNotOpen});
}

TEST(MediaPlayer, AnEndQueuedBeforeCloseDoesNotReachTheHandlerAsSuccess)
{
    Player p;
    p.open(Kind::ToneCbr1s);
    p.mp.Play();
    // The end is reached on GStreamer's threads while the program is busy:
    // it is not handled yet. A little longer, so that its report is queued.
    ASSERT_TRUE(blockUntil([&] { return p.mp.Position() >= p.mp.Length() - 27; }, 10000));
    QThread::msleep(scaledMs(300));
    // The end has been reached on GStreamer's side, but the player has not handled it yet.
    EXPECT_EQ(p.mp.Mode(), mpPlaying);
    p.mp.Close();
    ASSERT_TRUE(p.waitForNotes(1));
    pump(300);
    // The queued end must not turn into a success once the Close has aborted the play.
    EXPECT_EQ(p.notes, std::vector<TMPNotifyValues>{nvAborted});
}

TEST(MediaPlayer, OpenClosesThePlayingFileFirst)
{
    Player p;
    p.open(Kind::ToneCbr2s);
    p.mp.Play();
    ASSERT_TRUE(p.waitForPosition(200));
    // Opening the WAV while the MP3 plays stops the play and reports it as aborted.
    p.open(Kind::Wav1s);
    EXPECT_EQ(p.mp.Mode(), mpStopped);
    // The new file's length is already in effect, so the player now holds the WAV.
    EXPECT_NEAR(p.mp.Length(), 1000, 30);
    ASSERT_TRUE(p.waitForNotes(1));
    pump(100);
    EXPECT_EQ(p.notes, std::vector<TMPNotifyValues>{nvAborted});
}

QColor centreOf(QWidget& w)
{
    const QImage image = w.grab().toImage();
    // Grabs the widget as drawn and samples its centre pixel.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

bool near(const QColor& a, const QColor& b)
{
    // Allows a difference of up to 39 in each channel for scaling and colour conversion of decoded
    // frames.
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

QWidget* makeDisplay(QWidget& window, const QRect& bounds)
{
    // A child of window, so it is deleted with it.
    auto* d = new QWidget(&window);
    d->setGeometry(bounds);
    // Fills with the palette's blue, which shows wherever no picture is drawn.
    d->setAutoFillBackground(true);
    QPalette pal = d->palette();
    pal.setColor(QPalette::Window, Qt::blue);
    d->setPalette(pal);
    return d;
}

TEST(MediaVideo, FramesAreDrawnIntoTheDisplayScaledAndCentred)
{
    QWidget window;
    window.resize(800, 600);
    QWidget* first = makeDisplay(window, {0, 0, 400, 200});
    QWidget* second = makeDisplay(window, {0, 300, 200, 300});
    window.show();

    Player p;
    p.mp.setDisplay(first);
    p.open(Kind::MpegRedWithAudio1s);
    // Opening a video creates the surface as a child of the display already set.
    auto* surface = first->findChild<VideoSurface*>();
    ASSERT_TRUE(surface);
    p.mp.Play();
    ASSERT_TRUE(waitUntil([&] { return near(centreOf(*first), Qt::red); }, 5000));
    // 352 x 288 fitted into 400 x 200 leaves the display's own colour at the sides.
    const QImage image = first->grab().toImage();
    EXPECT_TRUE(near(image.pixelColor(10, 100), Qt::blue));
    EXPECT_TRUE(near(image.pixelColor(390, 100), Qt::blue));
    EXPECT_TRUE(near(image.pixelColor(200, 5), Qt::red));
    const QRect picture = surface->pictureRect();
    EXPECT_EQ(picture.height(), 200);
    EXPECT_NEAR(picture.width(), 200 * 352 / 288, 2);
    EXPECT_NEAR(picture.center().x(), 200, 1);

    // Setting the display while the video is open moves the picture at once.
    p.mp.setDisplay(second);
    EXPECT_EQ(surface->parentWidget(), second);
    ASSERT_TRUE(waitUntil([&] { return near(centreOf(*second), Qt::red); }, 5000));
    EXPECT_TRUE(near(centreOf(*first), Qt::blue));
    // The second display is 200 x 300: the picture fits the width at 200 x 163, leaving about 68
    // px of blue above it.
    EXPECT_TRUE(near(second->grab().toImage().pixelColor(100, 10), Qt::blue));

    // A program stream's position can run past its length at the end: clamped.
    int highest = 0;
    // Samples the position on each poll until the end is notified, keeping the largest value seen.
    ASSERT_TRUE(waitUntil([&] {
        highest = std::max(highest, p.mp.Position());
        return !p.notes.empty();
    }, 15000));
    EXPECT_LE(highest, p.mp.Length());
    EXPECT_EQ(p.notes, std::vector<TMPNotifyValues>{nvSuccessful});
    EXPECT_EQ(p.mp.Position(), p.mp.Length());
    // With no display the surface is detached and hidden but kept.
    p.mp.setDisplay(nullptr); // detached: drawn nowhere
    EXPECT_FALSE(second->findChild<VideoSurface*>());
    EXPECT_FALSE(surface->isVisible());
    p.mp.setDisplay(second);
    // Setting a display again reuses the same surface instead of making a new one.
    EXPECT_EQ(second->findChild<VideoSurface*>(), surface);
    p.mp.Close();
    // Close removes the surface from the display.
    EXPECT_FALSE(second->findChild<VideoSurface*>());
}

TEST(MediaVideo, DisplayIsOnlyStoredWhileNoVideoIsOpen)
{
    QWidget display;
    display.resize(100, 100);
    Player p;
    p.open(Kind::ToneCbr1s);
    // With only audio open, the display is stored and no surface is created.
    p.mp.setDisplay(&display);
    EXPECT_EQ(p.mp.Display(), &display);
    EXPECT_FALSE(display.findChild<VideoSurface*>());

    // Opening a video afterwards uses the stored display.
    p.open(Kind::MpegGreenVideoOnly1s);
    EXPECT_TRUE(display.findChild<VideoSurface*>());
    // No Play: the seek alone makes the green frame appear.
    p.mp.setPosition(500); // the frame at a sought position is shown at once
    ASSERT_TRUE(waitUntil([&] { return near(centreOf(display), Qt::green); }, 5000));
}

}

namespace {

TEST(MediaAudioOutput, TheSystemOutputPlaysInRealTimeEvenWithoutSoundHardware)
{
    // Switches to the system output for this case only; the other tests in this file do not set
    // one.
    MciDevice::setOutput(MciDevice::Output::System);
    {
        Player p;
        p.open(Kind::ToneCbr1s);
        QElapsedTimer t;
        t.start();
        p.mp.Play();
        ASSERT_TRUE(p.waitForNotes(1));
        EXPECT_EQ(p.notes, std::vector<TMPNotifyValues>{nvSuccessful});
        // Real-time playback through the system output even where no sound device exists.
        EXPECT_GE(t.elapsed(), p.mp.Length() - 100);
    }
    // Sets the output back to Null.
    MciDevice::setOutput(MciDevice::Output::Null);
}

}
