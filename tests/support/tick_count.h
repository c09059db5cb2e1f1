#pragma once

#include "controls/TTimer.h"

// Counts the ticks of a timer, whose own handler runs on as before: a test
// waits for a tick to have come rather than for a time to pass. Made after
// the handler is set; it outlives neither the timer nor its need.
class TickCount {
public:
    explicit TickCount(TTimer& timer)
    {
        timer.OnTimer = [this, handler = timer.OnTimer](QObject* sender) {
            ++ticks_;
            if (handler)
                handler(sender);
        };
    }
    int ticks() const { return ticks_; }

private:
    int ticks_ = 0;
};
