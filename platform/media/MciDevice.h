#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

// One media device in the manner of the Windows media control interface,
// holding at most one open file at a time, played through GStreamer.
//
// Every command runs on the main thread. Open and Seek wait until GStreamer
// has settled, so position and length are right when they return; Play returns
// at once. A command may ask for a completion notification: it is posted to
// the main thread as a queued event and handed to the notify handler after the
// command that caused it has returned, in the order the outcomes arose.
// GStreamer's own threads only post events; they never run the handler.
//
// Commands return 0 or an error code; errorString() gives the text the user
// sees. Positions and lengths are milliseconds.
class MciDevice {
public:
    enum class Mode { NotReady, Stopped, Playing, Paused };
    enum class Outcome { Successful, Superseded, Aborted, Failure };

    // Error codes, numbered as the Windows media control interface numbers
    // its own where one of those means the same.
    enum Error : int {
        NoError = 0,
        ErrNotOpen = 257,
        ErrNotReady = 262,
        ErrFileNotFound = 275,
        ErrNoDeviceForExtension = 281,
        ErrOutOfRange = 282,
        ErrInvalidFile = 296,
        ErrWrongMode = 302,
        ErrFileRead = 348,
        ErrEmptyFile = 512,
        ErrNoDecoder = 513,
        ErrPlayback = 514,
    };
    static QString errorString(int code);

    using NotifyHandler = std::function<void(Outcome)>;

    // Where every device opened from now on plays its sound: the machine's
    // audio output (the default), probed once per process and the null one
    // when none works; or the null output, which plays silently in real
    // time, so positions advance and plays complete (the disc check, tests).
    enum class Output { System, Null };
    static void setOutput(Output output);
    // Who plays the sound, as the sound settings list the stream: the
    // program's name, its desktop entry and its icon; the role is music.
    static void setStreamIdentity(const QString& name, const QString& desktopEntry, const QString& iconName);

    // Starts GStreamer, probes the audio output and loads the plugins an MP3
    // open needs, on a thread of its own, so a program can build its window
    // meanwhile. The first open waits for whatever is not done yet.
    static void prepareInBackground();

    MciDevice();
    ~MciDevice(); // closes the open file
    MciDevice(const MciDevice&) = delete;
    MciDevice& operator=(const MciDevice&) = delete;

    void setNotifyHandler(NotifyHandler handler);

    // Told, from the event loop, when the open file fails while playing or
    // paused (its medium taken out, a read error, damaged data): the device
    // then stands stopped where it was, and the handler hears ErrFileRead
    // when the file could not be read, else ErrPlayback. Once per play: a
    // stopped device hears nothing more of that file's failure.
    using FailureHandler = std::function<void(int error)>;
    void setFailureHandler(FailureHandler handler);

    // Opens a file named by a full path; the device serves ".mp3", ".wav",
    // ".mpg" and ".mpeg". A file already open must be closed first.
    int open(const QString& path, bool notify = false);
    // Stops playback and releases every GStreamer resource and thread.
    // Nothing happens when no file is open.
    int close(bool notify = false);
    // Plays from the current position to the end.
    int play(bool notify = true);
    int pause(bool notify = false);
    int resume(bool notify = false);
    // Moves to ms and stands still there; a pending play is aborted.
    int seek(std::int64_t ms, bool notify = false);
    // Moves to ms, clamped to the file, in the mode the device is in: a play
    // plays on from there (its notification still pending), a pause stays
    // paused there, stopped stands there.
    int skip(std::int64_t ms);

    // The playback rate, the sound's pitch kept (1 is as recorded; kMinRate
    // to kMaxRate, else ErrOutOfRange). It applies at once to the open file,
    // without a stop or a jump in the position, and the device keeps it for
    // every file it opens after. Positions and lengths stay the file's own.
    static constexpr double kMinRate = 0.5;
    static constexpr double kMaxRate = 2.0;
    int setRate(double rate);
    double rate() const;

    // Plays the passage from startMs to endMs over and over (0 <= startMs <
    // endMs <= length, else ErrOutOfRange): the device goes to startMs in its
    // mode, as skip() does, and from then every play that reaches endMs goes
    // on at startMs at once. A seek or skip before endMs keeps to the loop;
    // one at or past it plays on to the end. Closing the file or opening
    // another ends the loop, as clearLoop() does (which moves nothing).
    int setLoop(std::int64_t startMs, std::int64_t endMs);
    void clearLoop();
    bool looping() const;
    std::int64_t loopStart() const; // -1 without a loop
    std::int64_t loopEnd() const;

    bool isOpen() const;
    Mode mode() const;
    std::int64_t position() const; // 0 when no file is open
    std::int64_t length() const;
    // These files hold one track, the whole media; -1 for any other track.
    std::int64_t trackLength(int track) const;
    bool hasVideo() const;

    // The widget the video is drawn into (scaled to fit, centred, aspect
    // kept); nullptr detaches it. Takes effect at once while a video is open.
    void setDisplay(QWidget* display);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
