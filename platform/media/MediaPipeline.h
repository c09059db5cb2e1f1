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
        enum What { EndOfStream, Error, Frame };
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
    std::optional<std::int64_t> positionMs() const;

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
