#pragma once

#include "events.h"

#include <QObject>
#include <QTimer>

// Fires OnTimer every Interval milliseconds while Enabled, through the
// dispatch boundary: a failure in a tick is shown and the timer keeps running.
// As on the platform it stands for, a new timer is enabled with an interval
// of 1000 ms.
class TTimer : public QObject {
public:
    explicit TTimer(QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }
    // Enabling a running timer does not restart its period.
    void setEnabled(bool enabled);
    int Interval() const { return interval_; }
    // A new interval starts a new period; 0 stops the ticks. Negative values
    // count as 0.
    void setInterval(int interval);

    TNotifyEvent OnTimer;

private:
    void restart();

    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 1000;
};
