/*
 * Keeps one QTimer in step with Enabled and Interval: each setter that changes a value calls
 * restart, and each timeout runs OnTimer through Application::dispatch.
 */
#include "TTimer.h"

#include "app/Application.h"

#include <algorithm>

TTimer::TTimer(QObject* parent)
    : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, [this] {
        Application::dispatch([this] {
            if (OnTimer)
                OnTimer(this);
        });
    });
    restart();
}

void TTimer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    restart();
}

void TTimer::setInterval(int interval)
{
    interval = std::max(interval, 0);
    if (interval == interval_)
        return;
    interval_ = interval;
    restart();
}

void TTimer::restart()
{
    // An interval of 0 stops the QTimer instead of starting it with a period of 0.
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}
