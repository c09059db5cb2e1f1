#pragma once

#include <QEvent>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QObject;

// The GStreamer pipeline that plays one media file, from its open to its
// close. It knows nothing of a device's modes and notifications: it
// prerolls, plays, pauses, seeks and reads the position, all on the main
// thread. GStreamer's streaming threads report the end of the stream, errors
// and new video frames by posting a Report to the receiver; they never call
// into it.
class MediaPipeline {
public:
    enum class Kind { Mp3, Wave, ProgramStream };
    enum class Failure { None, NotReady, NoDecoder, NotMedia, Unreadable };

    struct Report : QEvent {
        enum What { EndOfStream, Error, Frame, LoopEnd };
        Report(What what, quint64 run);
        static QEvent::Type eventType();
        What what;
        quint64 run; // see isCurrent()
    };

    struct Frame {
        QImage image;
        double aspect = 0; // width over height as the picture is meant to be seen
    };

    // Starts GStreamer and ranks its decoders; every pipeline does it first.
    static void initialize();
    // initialize(), the audio output probe and the plugins an MP3 open needs.
    static void prepare();

    explicit MediaPipeline(QObject* receiver);
    ~MediaPipeline(); // stops every streaming thread
    MediaPipeline(const MediaPipeline&) = delete;
    MediaPipeline& operator=(const MediaPipeline&) = delete;

    // Builds the pipeline for the file and waits until it has settled,
    // paused at the start. Once only.
    Failure open(const QString& path, Kind kind);
    std::int64_t lengthMs() const;
    bool hasVideo() const;

    bool play();
    void pause();
    // Moves to ms, paused there, and waits until it has settled.
    bool seek(std::int64_t ms);
    // Moves to ms in the state the pipeline is in (playing, it plays on from
    // there) and waits until it has settled.
    bool skip(std::int64_t ms);
    std::optional<std::int64_t> positionMs() const;

    // The rate every seek carries; the audio branch's scaletempo keeps the
    // pitch. Set before open, the file opens at it; after, it applies at
    // once: a flushing, accurate seek to atMs (the position now), in the
    // state the pipeline is in.
    bool setRate(double rate, std::int64_t atMs = 0);
    double rate() const;

    // A passage played over and over, in milliseconds: while it is set,
    // every seek to a place before its end carries the end as a segment
    // seek's stop, and the streaming thread reports LoopEnd there instead of
    // the end of the stream; loopBack() then goes on at the start without a
    // flush, so the sound already queued plays out and the return is
    // seamless. Setting or clearing it moves nothing: the next seek carries
    // it (skip to the position now for at once).
    struct Loop {
        std::int64_t startMs;
        std::int64_t endMs;
    };
    //
    // The demuxer of a program stream does not end a segment where it was
    // told: there the loop is only stored, and the device watches for its end.
    void setLoop(std::optional<Loop> loop);
    bool seamlessLoops() const;
    std::optional<Loop> loop() const;
    bool loopBack();

    // Reports of ends and errors posted before this call become stale.
    void startNewRun();
    bool isCurrent(const Report& report) const;
    // What the first error reported went wrong with; None before any.
    Failure failure() const;

    // The latest video frame not yet taken.
    std::optional<Frame> takeFrame();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
