#pragma once

#include "desktop/MprisService.h"
#include "desktop/MprisSource.h"

#include <QObject>

class TForm1;
class TMediaPlayer;

// The lesson page's lesson and the gallery's sound and video clips offered
// to the desktop's player controls (MPRIS, org.mpris.MediaPlayer2.kestrav),
// and the media keys pressed in the viewer's window. Only what plays on one
// of those two pages is offered: the menu's music never is. The commands are
// the pages' own: their next and previous buttons, and their player.
class LessonRemote : public QObject, public MprisSource {
public:
    explicit LessonRemote(TForm1& form);

    // A lesson or a clip has just opened: join the bus if it is not on it.
    void opened();
    const MprisService& service() const { return service_; }

    std::optional<Track> track() const override;
    qint64 positionMs() const override;
    double rate() const override;
    Status status() const override;
    bool canGoNext() const override;
    bool canGoPrevious() const override;
    void play() override;
    void pause() override;
    void playPause() override;
    void stop() override;
    void next() override;
    void previous() override;
    void seekTo(qint64 ms) override;
    void setRate(double rate) override;

private:
    enum class Offered { Nothing, Lesson, Clip };
    Offered offered() const;
    // The player of what is offered; nullptr when nothing is.
    TMediaPlayer* player() const;
    void addMediaKeys();

    // The playback rate of the player offered. This is the one place that
    // reads and sets it: the media device's rate is wired here.
    double playbackRate() const;
    void setPlaybackRate(double rate);

    TForm1& form_;
    MprisService service_;
};
