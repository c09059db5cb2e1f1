#pragma once

// The steps of the two programs page_memory_bench measures from outside (the
// viewer going through its pages, and its plain anchor). At each step a
// program waits until what the step shows is on screen or playing, then
// tells the benchmark on its standard output:
//   step <name>
// and stands still until the benchmark, having read the program's memory,
// answers with a line on its standard input. A step that never gets there
// ends the program with an error: a figure of a page that never showed would
// mean nothing.

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace MemorySteps {

// Counts the paints of a widget and of every widget inside it.
class Paints : public QObject {
public:
    explicit Paints(QWidget* root) : root_(root) { qApp->installEventFilter(this); }
    ~Paints() override { qApp->removeEventFilter(this); }
    int count() const { return count_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == root_ || root_->isAncestorOf(widget))
                ++count_;
        }
        return false;
    }

private:
    QWidget* root_;
    int count_ = 0;
};

// Runs the event loop until done() holds. Generous: a loaded machine may take
// seconds where a quiet one takes milliseconds.
inline void waitFor(const char* step, const std::function<bool()>& done, int timeoutMs = 30000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "error: %s: not reached within %d ms\n", step, timeoutMs);
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

// Runs action, waits until done() holds and until the widget shown has been
// painted since, then lets the benchmark measure.
inline void step(const char* name, QWidget* shown, const std::function<void()>& action,
                 const std::function<bool()>& done = [] { return true; })
{
    Paints paints(shown);
    action();
    waitFor(name, [&] { return paints.count() > 0 && done(); });
    std::printf("step %s\n", name);
    std::fflush(stdout);
    char answer[16];
    if (!std::fgets(answer, sizeof answer, stdin))
        std::exit(1); // the benchmark has gone
}

}
