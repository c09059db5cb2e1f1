#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <random>

class QWidget;

// Random pointer and key events sent through the window system's path to a
// top-level window: moves, presses, releases, clicks, double clicks, drags,
// wheel turns and keys (Tab, arrows, digits, Enter, Escape, ...), each at a
// random point of the window or of one of its visible controls.
//
// A run follows from its seed and event count: without them in the
// environment, the test's own seed and count (a quarter of it in a build
// with AddressSanitizer, which is several times slower), so every run of the
// suite sends the same events; another seed explores, and any run replays:
//   KESTRUN_MONKEY_SEED=<seed> KESTRUN_MONKEY_EVENTS=<count> <test binary>
// Every run prints its seed first, so a crash names it too.
namespace Monkey {

struct Run {
    std::uint32_t seed;
    int events;
};
// The seed and count from the environment, else the test's own.
Run runFromEnvironment(std::uint32_t defaultSeed, int defaultEvents);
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
    // Whether these are no more than base's and the tolerances.
    bool settledAt(const Resources& base, int threadTolerance, int fdTolerance) const
    {
        return threads <= base.threads + threadTolerance && fds <= base.fds + fdTolerance;
    }
};
Resources resources();

class Driver {
public:
    explicit Driver(std::uint32_t seed);
    ~Driver();

    // Sends one random event to the window of top (a top-level widget),
    // then lets the event loop run; returns what was sent.
    QString step(QWidget* top);

    std::mt19937& random() { return random_; }
    int below(int n) { return int(random_() % unsigned(n)); }
    // The last events sent, oldest first, for failure messages.
    QString recent() const;
    int popupsClosed() const { return popupsClosed_; }

private:
    QPoint pick(QWidget* top);

    std::mt19937 random_;
    std::deque<QString> recent_;
    // A context menu runs its own loop until it is closed; this closes
    // one that stays open, with Escape, as a user would.
    QTimer popupGuard_;
    QElapsedTimer popupSeen_;
    int popupsClosed_ = 0;
};

// A run over one window: run.events random events, the window's event loop
// watched all along.
struct Loop {
    // The window for the next event, shown. When the last event ended it,
    // the test brings one back (shows it again, or builds a new one); that
    // time is not counted as the loop's.
    std::function<QWidget*()> window;
    // Before event i, optional: the test steers the run.
    std::function<void(int i)> before;
    // After each event, optional: the test looks at what it did.
    std::function<void()> after;
};

struct Tally {
    int errors = 0;          // error boxes shown
    qint64 elapsedMs = 0;
    qint64 longestGapMs = 0; // of the event loop
};

// Runs the loop: each event, then the error boxes it caused counted, and
// now and then a moment for the clips, lessons and timers to run on. A gap
// of the event loop longer than stallMs fails the test and ends the run.
void runLoop(Driver& monkey, const Run& run, const Loop& loop, qint64 stallMs, Tally& tally);

}
