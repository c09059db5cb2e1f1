/*
 * Carries out the media device's commands on MediaPipeline, keeping its own mode and position so
 * that answers stay right while GStreamer changes state. The pipeline's threads and the device
 * itself post events to a private receiver, which handles end of stream, errors, loop ends, frames
 * and completion notifications on the main thread. A report counts only while its run number is
 * current, so stopAt or a new pipeline makes queued ones stale. At most one play waits for its
 * notification; a later notifying command supersedes it, and seek or close aborts it.
 */
#include "MciDevice.h"

#include "MediaPipeline.h"
#include "VideoSurface.h"
#include "audio_output.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QEvent::Type notifyEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// A completion notification on its way to the handler.
struct NotifyEvent : QEvent {
    // Tagged with the session current when posted; handle(NotifyEvent) compares it only when
    // playEnd is set.
    NotifyEvent(MciDevice::Outcome outcome, bool playEnd, quint64 session)
        : QEvent(notifyEventType()), outcome(outcome), playEnd(playEnd), session(session)
    {
    }
    MciDevice::Outcome outcome;
    bool playEnd;    // a play that reached its end
    quint64 session; // the open file it belongs to
};

// Whether the file can be read at all, told apart the way the device's
// errors tell it.
int checkReadable(const QString& path)
{
    // A missing file or a missing directory in the path (ENOENT, ENOTDIR) is told apart here;
    // every other open failure counts as a read error.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? MciDevice::ErrFileNotFound : MciDevice::ErrFileRead;
    struct stat st {};
    const bool statOk = ::fstat(fd, &st) == 0;
    char probe;
    // Only a regular file passes, and a non-empty one must also yield its first byte; an empty one
    // skips the probe so it is reported as empty, not unreadable.
    const bool readable = statOk && S_ISREG(st.st_mode) && (st.st_size == 0 || ::read(fd, &probe, 1) == 1);
    ::close(fd);
    if (!readable)
        return MciDevice::ErrFileRead;
    if (st.st_size == 0)
        return MciDevice::ErrEmptyFile;
    return MciDevice::NoError;
}

int errorOf(MediaPipeline::Failure failure)
{
    switch (failure) {
    case MediaPipeline::Failure::None: return MciDevice::NoError;
    case MediaPipeline::Failure::NotReady: return MciDevice::ErrNotReady;
    case MediaPipeline::Failure::NoDecoder: return MciDevice::ErrNoDecoder;
    case MediaPipeline::Failure::NotMedia: return MciDevice::ErrInvalidFile;
    case MediaPipeline::Failure::Unreadable: return MciDevice::ErrFileRead;
    }
    return MciDevice::ErrNotReady;
}

} // namespace

QString MciDevice::errorString(int code)
{
    switch (code) {
    case NoError:
        return QStringLiteral("The specified command was carried out.");
    case ErrNotOpen:
        return QStringLiteral("Invalid MCI device ID. Use the ID returned when opening the MCI device.");
    case ErrNotReady:
        return QStringLiteral("The media device did not get ready to play the file. Wait a few seconds, and then try again.");
    case ErrFileNotFound:
        return QStringLiteral("Cannot find the specified file. Make sure the path and filename are correct.");
    case ErrNoDeviceForExtension:
        return QStringLiteral("The specified extension has no device type associated with it. Only .mp3, .wav, .mpg and .mpeg files can be played.");
    case ErrOutOfRange:
        return QStringLiteral("The specified parameter is out of range for the specified command.");
    case ErrInvalidFile:
        return QStringLiteral("The specified file cannot be played on the specified MCI device. The file may be corrupt, or not in the correct format.");
    case ErrWrongMode:
        return QStringLiteral("The specified MCI command cannot be carried out in the device's present mode.");
    case ErrFileRead:
        return QStringLiteral("The specified file cannot be read. Make sure it is a file and that you have permission to read it.");
    case ErrEmptyFile:
        return QStringLiteral("The specified file is empty (zero bytes) and cannot be played.");
    case ErrNoDecoder:
        return QStringLiteral("No decoder is installed for the format of the specified file.");
    case ErrPlayback:
        return QStringLiteral("The media device failed while playing the file.");
    default:
        return QStringLiteral("Unknown error code");
    }
}

void MciDevice::setOutput(Output output)
{
    AudioOutput::setFactory(output == Output::Null ? AudioOutput::SinkFactory(&AudioOutput::nullSink)
                                                   : AudioOutput::SinkFactory(&AudioOutput::systemSink));
}

void MciDevice::setStreamIdentity(const QString& name, const QString& desktopEntry, const QString& iconName)
{
    AudioOutput::setStreamIdentity(name, desktopEntry, iconName);
}

void MciDevice::prepareInBackground()
{
    // Held until the program ends, so the work is never cut off halfway.
    static std::future<void> preparing = std::async(std::launch::async, &MediaPipeline::prepare);
}

// ---------------------------------------------------------------------------

struct MciDevice::Private {
    // Receives what GStreamer's threads and the device itself post, on the
    // main thread.
    struct Receiver : QObject {
        explicit Receiver(Private* d) : d(d) {}
        bool event(QEvent* e) override;
        Private* d;
    };

    Receiver receiver {this};
    NotifyHandler handler;
    FailureHandler failureHandler;
    // Where the pipeline cannot end a loop's segment itself: the position
    // checked at short intervals, and a precise seek back at the end.
    QTimer loopWatch;

    std::unique_ptr<MediaPipeline> pipeline; // the open file
    Mode mode = Mode::NotReady;
    std::int64_t stoppedAt = 0;   // the position while stopped
    // The last position known while playing or paused: position() returns it when the pipeline
    // cannot answer a query, and an Error stops the device there.
    std::int64_t lastPosition = 0;
    bool pendingPlay = false;     // a play that asked for a notification is running
    quint64 session = 0;          // the open file; bumped by every open and close
    double rate = 1.0;            // kept for every file

    QPointer<QWidget> display;
    QPointer<VideoSurface> surface;

    std::int64_t length() const { return pipeline ? pipeline->lengthMs() : 0; }

    void postNotify(Outcome outcome, bool playEnd = false)
    {
        // Queued, not called, so the handler runs from the event loop after the command returns.
        QCoreApplication::postEvent(&receiver, new NotifyEvent(outcome, playEnd, session));
    }
    // A command that interrupts the running play (seek, stop, close).
    void abortPendingPlay()
    {
        if (pendingPlay)
            postNotify(Outcome::Aborted);
        pendingPlay = false;
    }
    // A command asking for a notification supersedes the one still pending;
    // its own completes now or, for a play, when the play ends.
    void requestNotify(bool notify, bool completesNow, bool playEnd = false)
    {
        // With no notification asked for, nothing is posted and a pending play keeps its own.
        if (!notify)
            return;
        if (pendingPlay)
            postNotify(Outcome::Superseded);
        // Only a play completes later; any other command posts Successful at once, after the
        // Superseded of the play it replaced. Example: play(true) while a notifying play runs
        // posts Superseded and leaves pendingPlay set for the new play.
        pendingPlay = !completesNow;
        if (completesNow)
            postNotify(Outcome::Successful, playEnd);
    }
    // Stands still at ms; ends and errors from before are stale now.
    void stopAt(std::int64_t ms)
    {
        // The new run makes every EndOfStream, Error or LoopEnd report already queued stale, so
        // none of them moves the device from this stop.
        pipeline->startNewRun();
        mode = Mode::Stopped;
        stoppedAt = ms;
    }

    void teardown();
    void watchLoop();
    void attachSurface();
    void handle(const MediaPipeline::Report& report);
    void handle(const NotifyEvent& notification);
};

bool MciDevice::Private::Receiver::event(QEvent* e)
{
    if (e->type() == MediaPipeline::Report::eventType())
        d->handle(*static_cast<MediaPipeline::Report*>(e));
    else if (e->type() == notifyEventType())
        d->handle(*static_cast<NotifyEvent*>(e));
    else
        return QObject::event(e);
    return true;
}

void MciDevice::Private::handle(const MediaPipeline::Report& report)
{
    switch (report.what) {
    case MediaPipeline::Report::EndOfStream:
        // Reports from an earlier run, or that arrive while stopped, are dropped, so an end
        // reached before a seek does not stop the device a second time.
        if (!pipeline || !pipeline->isCurrent(report) || (mode != Mode::Playing && mode != Mode::Paused))
            return;
        mode = Mode::Stopped;
        // With stoppedAt equal to length, a later play completes at once through play()'s end
        // check.
        stoppedAt = length();
        pipeline->pause();
        if (pendingPlay) {
            pendingPlay = false;
            postNotify(Outcome::Successful, true);
        }
        return;
    case MediaPipeline::Report::Error:
        if (!pipeline || !pipeline->isCurrent(report) || (mode != Mode::Playing && mode != Mode::Paused))
            return;
        // Stops at the last recorded position instead of asking the failed pipeline; with mode now
        // Stopped, later Error reports fail the check above, so the failure handler hears once per
        // play.
        stoppedAt = lastPosition;
        mode = Mode::Stopped;
        if (pendingPlay) {
            pendingPlay = false;
            postNotify(Outcome::Failure);
        }
        if (failureHandler)
            failureHandler(pipeline->failure() == MediaPipeline::Failure::Unreadable ? ErrFileRead : ErrPlayback);
        return;
    case MediaPipeline::Report::LoopEnd:
        // Jumps back to the loop's start with a seek that does not flush, once the segment reaches
        // its stop.
        if (pipeline && pipeline->isCurrent(report) && (mode == Mode::Playing || mode == Mode::Paused))
            pipeline->loopBack();
        return;
    case MediaPipeline::Report::Frame:
        if (!pipeline)
            return;
        // Taking the frame lets the pipeline post the next Frame report again, so it is taken even
        // with no surface to show it.
        if (auto frame = pipeline->takeFrame(); frame && surface && !frame->image.isNull())
            surface->setFrame(std::move(frame->image), frame->aspect);
        return;
    }
}

void MciDevice::Private::handle(const NotifyEvent& notification)
{
    // A play that ended just before its file was closed (or another file
    // opened) must not restart whatever is open now.
    if (notification.playEnd && (notification.session != session || !pipeline))
        return;
    if (handler)
        handler(notification.outcome);
}

void MciDevice::Private::watchLoop()
{
    if (mode != Mode::Playing || !pipeline || !pipeline->loop())
        return;
    // Runs every 5 ms while a loop is set on a pipeline without seamless loops; an unknown
    // position waits for the next tick. Example: with a loop from 1000 to 2000 ms, a reading of
    // 2003 ms skips back to 1000.
    const auto at = pipeline->positionMs();
    if (at && *at >= pipeline->loop()->endMs)
        pipeline->skip(pipeline->loop()->startMs);
}

void MciDevice::Private::teardown()
{
    // Session, rate, display and handlers outlive the file; callers bump the session themselves.
    loopWatch.stop();
    pipeline.reset();
    // Deleting through the QPointer leaves it null, so the next video file gets a new surface.
    delete surface.data();
    mode = Mode::NotReady;
    stoppedAt = lastPosition = 0;
    pendingPlay = false;
}

void MciDevice::Private::attachSurface()
{
    if (!pipeline || !pipeline->hasVideo())
        return;
    // Without a display the pictures are drawn nowhere: no widget is needed
    // until one is given.
    if (surface)
        surface->attach(display);
    else if (display)
        surface = new VideoSurface(display);
}

// ---------------------------------------------------------------------------

MciDevice::MciDevice() : d(std::make_unique<Private>())
{
    // The precise 5 ms interval limits how far a play runs past a loop's end before watchLoop
    // jumps back.
    d->loopWatch.setInterval(5);
    d->loopWatch.setTimerType(Qt::PreciseTimer);
    // With the receiver as context, the connection ends with the device's private state.
    QObject::connect(&d->loopWatch, &QTimer::timeout, &d->receiver, [this] { d->watchLoop(); });
}

MciDevice::~MciDevice()
{
    close();
}

void MciDevice::setNotifyHandler(NotifyHandler handler)
{
    d->handler = std::move(handler);
}

void MciDevice::setFailureHandler(FailureHandler handler)
{
    d->failureHandler = std::move(handler);
}

int MciDevice::open(const QString& path, bool notify)
{
    if (d->pipeline)
        return ErrWrongMode;
    // Only the last suffix counts, in any case: "Song.MP3" gives mp3 and "clip.tar.wav" gives wav.
    // It is checked before the file is, so a missing "notes.txt" reports the extension.
    const QString ext = QFileInfo(path).suffix().toLower();
    MediaPipeline::Kind kind;
    if (ext == u"mpg" || ext == u"mpeg")
        kind = MediaPipeline::Kind::ProgramStream;
    else if (ext == u"mp3")
        kind = MediaPipeline::Kind::Mp3;
    else if (ext == u"wav")
        kind = MediaPipeline::Kind::Wave;
    else
        return ErrNoDeviceForExtension;
    if (const int error = checkReadable(path))
        return error;

    d->pipeline = std::make_unique<MediaPipeline>(&d->receiver);
    // The device's rate goes in before opening, so a rate set while an earlier file was open
    // applies here too.
    d->pipeline->setRate(d->rate);
    const MediaPipeline::Failure failure = d->pipeline->open(path, kind);
    if (failure != MediaPipeline::Failure::None) {
        // A failed open leaves mode NotReady and the session unchanged.
        d->teardown();
        // A WAV file names its coding in its header; one that nothing here
        // decodes is a file the wave device cannot play.
        if (kind == MediaPipeline::Kind::Wave && failure == MediaPipeline::Failure::NoDecoder)
            return ErrInvalidFile;
        return errorOf(failure);
    }
    d->mode = Mode::Stopped;
    d->stoppedAt = 0;
    // Bumped only on success, so play-end notifications still queued for an earlier file no longer
    // match.
    ++d->session;
    d->attachSurface();
    d->requestNotify(notify, true);
    return NoError;
}

int MciDevice::close(bool notify)
{
    if (!d->pipeline)
        return NoError;
    // Must precede teardown, which clears pendingPlay without posting; a running play hears
    // Aborted.
    d->abortPendingPlay();
    d->teardown();
    // A play-end notification posted before this close no longer matches the session and is
    // dropped.
    ++d->session;
    d->requestNotify(notify, true);
    return NoError;
}

int MciDevice::play(bool notify)
{
    if (!d->pipeline)
        return ErrNotOpen;
    // Stopped at the end, as after seek(length) or an end of stream, the play completes at once
    // with playEnd set; a stopped file of length 0 always takes this path.
    if (d->mode == Mode::Stopped && d->stoppedAt >= d->length()) {
        d->requestNotify(notify, true, true); // nothing left to play
        return NoError;
    }
    // From Stopped or Paused the pipeline starts; a play while already playing only replaces the
    // pending notification.
    if (d->mode != Mode::Playing) {
        if (!d->pipeline->play())
            return ErrPlayback;
        // Seeds the fallback position before the pipeline can answer a query.
        d->lastPosition = d->stoppedAt;
        d->mode = Mode::Playing;
    }
    d->requestNotify(notify, false);
    return NoError;
}

int MciDevice::pause(bool notify)
{
    if (!d->pipeline)
        return ErrNotOpen;
    if (d->mode == Mode::Playing) {
        // Read before pausing, so a failing query later still returns where the pause happened.
        d->lastPosition = position();
        d->pipeline->pause();
        d->mode = Mode::Paused;
    }
    d->requestNotify(notify, true);
    return NoError;
}

int MciDevice::resume(bool notify)
{
    if (!d->pipeline)
        return ErrNotOpen;
    // Unlike play(), resume starts only from Paused.
    if (d->mode != Mode::Paused)
        return ErrWrongMode;
    if (!d->pipeline->play())
        return ErrPlayback;
    d->mode = Mode::Playing;
    d->requestNotify(notify, true);
    return NoError;
}

int MciDevice::seek(std::int64_t ms, bool notify)
{
    if (!d->pipeline)
        return ErrNotOpen;
    // The length itself is allowed: for length 4000, 0 to 4000 pass, while -1 and 4001 fail.
    if (ms < 0 || ms > d->length())
        return ErrOutOfRange;
    // Aborted is posted before this seek's own Successful, so the handler hears them in that
    // order.
    d->abortPendingPlay();
    // At the very end there is nothing to preroll: the device only stands
    // there, and a play from there completes at once.
    bool settled = true;
    if (ms < d->length())
        settled = d->pipeline->seek(ms);
    else
        d->pipeline->pause();
    // The device stops at ms even when the seek failed; it then returns ErrPlayback and posts no
    // notification.
    d->stopAt(ms);
    if (!settled)
        return ErrPlayback;
    d->requestNotify(notify, true);
    return NoError;
}

int MciDevice::skip(std::int64_t ms)
{
    if (!d->pipeline)
        return ErrNotOpen;
    // Just before the end, so a pause stays paused on the last sound and a
    // play ends by itself.
    ms = std::clamp<std::int64_t>(ms, 0, std::max<std::int64_t>(0, d->length() - 1));
    // The clamp above turns skip(9000) into 4999 for length 5000, and skip(-3) into 0. Stopped,
    // the move is a flushing seek and a new run, as seek() does, but the notifications are left
    // alone.
    if (d->mode == Mode::Stopped) {
        if (!d->pipeline->seek(ms))
            return ErrPlayback;
        d->stopAt(ms);
        return NoError;
    }
    // Playing or paused, the pending play keeps its notification, and lastPosition answers
    // position() until the pipeline reports the new place.
    d->lastPosition = ms;
    return d->pipeline->skip(ms) ? NoError : ErrPlayback;
}

int MciDevice::setRate(double rate)
{
    // A negated range test also refuses NaN, which fails every comparison; 0.49 and 2.01 give
    // ErrOutOfRange, and 2.0 passes.
    if (!(rate >= kMinRate && rate <= kMaxRate))
        return ErrOutOfRange;
    // Kept before the pipeline is asked, so later files get this rate even if this one refuses it;
    // position() gives the stopped position while stopped.
    d->rate = rate;
    if (d->pipeline && !d->pipeline->setRate(rate, position()))
        return ErrPlayback;
    return NoError;
}

double MciDevice::rate() const
{
    return d->rate;
}

int MciDevice::setLoop(std::int64_t startMs, std::int64_t endMs)
{
    if (!d->pipeline)
        return ErrNotOpen;
    // With length 3000, (0, 3000) passes, while (1000, 1000) and (2000, 3001) fail.
    if (startMs < 0 || startMs >= endMs || endMs > d->length())
        return ErrOutOfRange;
    // Set before the skip below, so the move to startMs already carries the loop's stop.
    d->pipeline->setLoop(MediaPipeline::Loop {startMs, endMs});
    // Without seamless loops the pipeline cannot end the segment itself, so watchLoop polls until
    // clearLoop or teardown stops the timer.
    if (!d->pipeline->seamlessLoops())
        d->loopWatch.start();
    return skip(startMs);
}

void MciDevice::clearLoop()
{
    if (!d->pipeline || !d->pipeline->loop())
        return;
    d->pipeline->setLoop(std::nullopt);
    d->loopWatch.stop();
    // The running segment stops at the loop's end: a play goes on from here
    // without it.
    if (d->mode == Mode::Playing || d->mode == Mode::Paused)
        d->pipeline->skip(position());
}

bool MciDevice::looping() const
{
    return d->pipeline && d->pipeline->loop();
}

std::int64_t MciDevice::loopStart() const
{
    return looping() ? d->pipeline->loop()->startMs : -1;
}

std::int64_t MciDevice::loopEnd() const
{
    return looping() ? d->pipeline->loop()->endMs : -1;
}

bool MciDevice::isOpen() const
{
    return d->pipeline != nullptr;
}

MciDevice::Mode MciDevice::mode() const
{
    return d->mode;
}

std::int64_t MciDevice::position() const
{
    if (!d->pipeline)
        return 0;
    if (d->mode == Mode::Stopped)
        return d->stoppedAt;
    if (const auto pos = d->pipeline->positionMs())
        d->lastPosition = std::clamp<std::int64_t>(*pos, 0, d->length());
    return d->lastPosition;
}

std::int64_t MciDevice::length() const
{
    return d->length();
}

std::int64_t MciDevice::trackLength(int track) const
{
    return track == 1 ? d->length() : -1;
}

bool MciDevice::hasVideo() const
{
    return d->pipeline && d->pipeline->hasVideo();
}

void MciDevice::setDisplay(QWidget* display)
{
    // Kept even with no file open, so the next video opened draws into it.
    d->display = display;
    if (d->pipeline)
        d->attachSurface();
}
