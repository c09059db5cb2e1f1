#pragma once

#include "desktop/MprisSource.h"

#include <QStringList>

// A player that plays nothing: what it offers is set by the test, and every
// command is recorded ("seek 1500", "rate 1.25", "next") and changes what it
// offers as a player would.
class FakeMprisSource : public MprisSource {
public:
    std::optional<Track> offered = Track{QStringLiteral("lesson 1"), QStringLiteral("The first"),
                                         QStringLiteral("The disc"), 30'000};
    qint64 position = 0;
    double playRate = 1.0;
    Status playStatus = Status::Playing;
    bool hasNext = true;
    bool hasPrevious = false;
    QStringList commands;

    std::optional<Track> track() const override { return offered; }
    qint64 positionMs() const override { return position; }
    double rate() const override { return playRate; }
    Status status() const override { return playStatus; }
    bool canGoNext() const override { return hasNext; }
    bool canGoPrevious() const override { return hasPrevious; }

    void play() override
    {
        record(QStringLiteral("play"));
        playStatus = Status::Playing;
    }
    void pause() override
    {
        record(QStringLiteral("pause"));
        playStatus = Status::Paused;
    }
    void playPause() override
    {
        record(QStringLiteral("play-pause"));
        playStatus = playStatus == Status::Playing ? Status::Paused : Status::Playing;
    }
    void stop() override
    {
        record(QStringLiteral("stop"));
        playStatus = Status::Stopped;
        position = 0;
    }
    void next() override
    {
        record(QStringLiteral("next"));
        offered->key = QStringLiteral("lesson 2");
        offered->title = QStringLiteral("The second");
        position = 0;
    }
    void previous() override { record(QStringLiteral("previous")); }
    void seekTo(qint64 ms) override
    {
        record(QStringLiteral("seek %1").arg(ms));
        position = ms;
    }
    void setRate(double rate) override
    {
        record(QStringLiteral("rate %1").arg(rate));
        playRate = rate;
    }

private:
    void record(const QString& command) { commands << command; }
};
