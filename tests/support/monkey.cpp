#include "monkey.h"

#include "event_wait.h"
#include "recorded_errors.h"
#include "test_media.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace Monkey {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

constexpr int kRecentKept = 24;

const Qt::Key kKeys[] = {
    Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
    Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9,
    Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Delete,
    Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_A, Qt::Key_Minus,
};

QString at(QPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

}

Run runFromEnvironment(std::uint32_t defaultSeed, int defaultEvents)
{
    Run run {};
    bool ok = false;
    const uint seed = qEnvironmentVariableIntValue("KESTRUN_MONKEY_SEED", &ok);
    run.seed = ok ? std::uint32_t(seed) : defaultSeed;
    const int events = qEnvironmentVariableIntValue("KESTRUN_MONKEY_EVENTS", &ok);
    run.events = ok && events > 0 ? events : (kAddressSanitizer ? defaultEvents / 4 : defaultEvents);
    // First, so that a crash, which prints nothing more, still names the run.
    std::cerr << "monkey: " << replayHint(run) << std::endl;
    return run;
}

std::string replayHint(const Run& run)
{
    std::ostringstream s;
    s << "seed " << run.seed << ", " << run.events << " events; replay with KESTRUN_MONKEY_SEED=" << run.seed
      << " KESTRUN_MONKEY_EVENTS=" << run.events;
    return s.str();
}

StallWatch::StallWatch()
{
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        const qint64 now = clock_.elapsed();
        if (!paused_)
            longest_ = std::max(longest_, now - last_);
        last_ = now;
    });
    reset();
    timer_.start();
}

void StallWatch::reset()
{
    clock_.start();
    last_ = 0;
    longest_ = 0;
}

void StallWatch::resume()
{
    paused_ = false;
    last_ = clock_.elapsed();
}

Resources resources()
{
    return {TestMedia::threadCount(), TestMedia::openFdCount()};
}

Driver::Driver(std::uint32_t seed)
    : random_(seed)
{
    popupGuard_.setInterval(50);
    QObject::connect(&popupGuard_, &QTimer::timeout, [this] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) {
            popupSeen_.invalidate();
            return;
        }
        if (!popupSeen_.isValid())
            popupSeen_.start();
        else if (popupSeen_.elapsed() > 150 && popup->windowHandle()) {
            QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
            if (QApplication::activePopupWidget() == popup)
                popup->close();
            ++popupsClosed_;
            popupSeen_.invalidate();
        }
    });
    popupGuard_.start();
}

Driver::~Driver() = default;

QPoint Driver::pick(QWidget* top)
{
    // Most points fall on a control, so small buttons are hit as often as
    // the large pictures; the rest anywhere in the window.
    if (below(10) < 7) {
        QList<QWidget*> controls;
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->isVisible() && !w->isWindow() && w->width() > 0 && w->height() > 0)
                controls.append(w);
        if (!controls.isEmpty()) {
            QWidget* w = controls[below(int(controls.size()))];
            const QPoint p = w->mapTo(top, QPoint(below(w->width()), below(w->height())));
            if (top->rect().contains(p))
                return p;
        }
    }
    return {below(std::max(1, top->width())), below(std::max(1, top->height()))};
}

QString Driver::step(QWidget* top)
{
    QWindow* window = top->windowHandle();
    Q_ASSERT(window);
    const QPoint p = pick(top);
    const Qt::MouseButton button = below(8) == 0 ? Qt::RightButton : Qt::LeftButton;
    const Qt::KeyboardModifiers modifiers = below(10) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
    QString sent;
    const int kind = below(100);
    if (kind < 25) {
        QTest::mouseMove(window, p);
        sent = QStringLiteral("move ") + at(p);
    } else if (kind < 45) {
        QTest::mouseClick(window, button, modifiers, p);
        sent = QStringLiteral("click %1 ").arg(int(button)) + at(p);
    } else if (kind < 50) {
        QTest::mouseDClick(window, button, modifiers, p);
        sent = QStringLiteral("double-click %1 ").arg(int(button)) + at(p);
    } else if (kind < 54) {
        QTest::mousePress(window, button, modifiers, p);
        sent = QStringLiteral("press %1 ").arg(int(button)) + at(p);
    } else if (kind < 58) {
        QTest::mouseRelease(window, button, modifiers, p);
        sent = QStringLiteral("release %1 ").arg(int(button)) + at(p);
    } else if (kind < 63) {
        // A drag: press, a few moves, release elsewhere (track bars, spin boxes).
        const QPoint to = pick(top);
        QTest::mousePress(window, Qt::LeftButton, modifiers, p);
        for (int i = 1; i <= 3; ++i)
            QTest::mouseMove(window, p + (to - p) * i / 3);
        QTest::mouseRelease(window, Qt::LeftButton, modifiers, to);
        sent = QStringLiteral("drag ") + at(p) + QStringLiteral(" to ") + at(to);
    } else if (kind < 73) {
        // The wheel goes to the control under the pointer, as the window system gives it.
        QWidget* under = top->childAt(p);
        QWidget* target = under ? under : top;
        const QPoint delta(0, below(2) ? 120 : -120);
        QWheelEvent wheel(target->mapFrom(top, QPointF(p)), top->mapToGlobal(QPointF(p)), QPoint(), delta,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        sent = QStringLiteral("wheel %1 ").arg(delta.y()) + at(p);
    } else {
        const Qt::Key key = kKeys[below(int(std::size(kKeys)))];
        QTest::keyClick(window, key, modifiers);
        sent = QStringLiteral("key 0x%1").arg(int(key), 0, 16);
    }
    QCoreApplication::processEvents();
    recent_.push_back(sent);
    if (recent_.size() > kRecentKept)
        recent_.pop_front();
    return sent;
}

QString Driver::recent() const
{
    QStringList lines(recent_.begin(), recent_.end());
    return lines.join(QLatin1Char('\n'));
}

void runLoop(Driver& monkey, const Run& run, const Loop& loop, qint64 stallMs, Tally& tally)
{
    const std::string replay = replayHint(run);
    StallWatch stalls;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < run.events; ++i) {
        stalls.pause();
        QWidget* top = loop.window();
        stalls.resume();
        ASSERT_TRUE(top) << "no window before event " << i << "; " << replay;
        if (loop.before)
            loop.before(i);
        monkey.step(top);
        if (loop.after)
            loop.after();
        tally.errors += int(RecordedErrors::take().size());
        if (monkey.below(20) == 0)
            pump(monkey.below(30));
        ASSERT_LE(stalls.longestGapMs(), stallMs) << "event loop stalled before event " << i << "; " << replay
                                                  << "\nlast events:\n" << monkey.recent().toStdString();
    }
    tally.elapsedMs = clock.elapsed();
    tally.longestGapMs = stalls.longestGapMs();
}

}
