#pragma once

// What the two start-up programs of the viewer start benchmark report on
// their standard output, one line each:
//   frame <steady clock, ns> <1 if the menu music plays, else 0>
//   hwm <peak resident memory, kB>
// The first once the window's first frame has been painted, the second a
// second later, then the program ends.

#include "peak_memory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>

namespace FirstFrame {

// Watches the given widget's first paint. Once the event loop comes back
// from the paint (the whole window's frame is then drawn), prints the frame
// line with playing(), and a second later the memory line, and quits.
class Watch : public QObject {
public:
    Watch(QWidget* widget, std::function<bool()> playing) : playing_(std::move(playing))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch()).count();
                std::printf("frame %lld %d\n", static_cast<long long>(ns), playing_() ? 1 : 0);
                std::fflush(stdout);
                QTimer::singleShot(1000, this, [] {
                    std::printf("hwm %ld\n", peakResidentKb());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            });
        }
        return false;
    }

private:
    std::function<bool()> playing_;
    bool seen_ = false;
};

}
