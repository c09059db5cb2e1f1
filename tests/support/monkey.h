#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <random>

class QWidget;

// Random pointer and key events sent through the window system's path to a
// top-level window: moves, presses, releases, clicks, double clicks, drags,
// wheel turns and keys (Tab, arrows, digits, Enter, Escape, ...), each at a
// random point of the window or of one of its visible controls.
//
// A run is replayed from its seed and event count:
//   KESTRUN_MONKEY_SEED=<seed> KESTRUN_MONKEY_EVENTS=<count> <test binary>
// Without them the seed is new on every run and the count is the test's
// default (a quarter of it in a build with AddressSanitizer, which is several
// times slower). Every run prints its seed first, so a crash names it too.
namespace Monkey {

struct Run {
    std::uint32_t seed;
    int events;
};
// The seed and count from the environment, or a fresh seed and defaultEvents.
Run runFromEnvironment(int defaultEvents);
// How to replay the run, for failure messages.
std::string replayHint(const Run& run);

// The longest gap between two turns of the event loop while it is alive:
// a timer ticks every few milliseconds and the gaps between its ticks are
// measured, nested loops (a context menu's) included.
class StallWatch {
public:
    StallWatch();
    qint64 longestGapMs() const { return longest_; }
    void reset();
    // Gaps while paused are not counted: the test's own work, such as
    // building a new window, is not a stall of the program's loop.
    void pause() { paused_ = true; }
    void resume();

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    bool paused_ = false;
};

// Threads and open file descriptors of this process.
struct Resources {
    int threads;
    int fds;
};
Resources resources();

class Driver {
public:
    explicit Driver(std::uint32_t seed);
    ~Driver();

    // Sends one random event to the window of top (a top-level widget),
    // then lets the event loop run; returns what was sent.
    QString step(QWidget* top);
    // Clicks the middle of a control with the left button, as a pointer would.
    static void click(QWidget* control);

    std::mt19937& random() { return random_; }
    // The last events sent, oldest first, for failure messages.
    QString recent() const;
    int popupsClosed() const { return popupsClosed_; }

private:
    QPoint pick(QWidget* top);
    int below(int n) { return int(random_() % unsigned(n)); }

    std::mt19937 random_;
    std::deque<QString> recent_;
    // A context menu runs its own loop until it is closed; this closes
    // one that stays open, with Escape, as a user would.
    QTimer popupGuard_;
    QElapsedTimer popupSeen_;
    int popupsClosed_ = 0;
};

}
