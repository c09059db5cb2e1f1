#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What a media player offers to the desktop's player controls (MPRIS): the
// track that plays, where it is and how fast, and the commands. The program
// fills it from its own pages; the adapter (MprisService) reads it and calls
// the commands, and knows nothing else of the program. Times in milliseconds.
class MprisSource {
public:
    enum class Status { Stopped, Playing, Paused };

    struct Track {
        // Names the track among the others (a file name): the adapter gives
        // each new key a new track id.
        QString key;
        QString title;
        QString album;
        qint64 lengthMs = 0;
    };

    virtual ~MprisSource() = default;

    // Nothing when no track is offered: the adapter leaves the bus then.
    virtual std::optional<Track> track() const = 0;
    virtual qint64 positionMs() const = 0;
    virtual double rate() const = 0;
    virtual Status status() const = 0;
    virtual bool canGoNext() const = 0;
    virtual bool canGoPrevious() const = 0;

    // The commands come from the event loop, never from inside a bus call,
    // so they may show boxes or take their time.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void playPause() = 0;
    virtual void stop() = 0;
    virtual void next() = 0;
    virtual void previous() = 0;
    // A place within the track, 0 to its length.
    virtual void seekTo(qint64 ms) = 0;
    // One of mprisRates().
    virtual void setRate(double rate) = 0;
};
