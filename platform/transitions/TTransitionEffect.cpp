#include "TTransitionEffect.h"

#include "TTransitionList.h"
#include "TransitionOverlay.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// What the window shows of rect, children and ground included: the top-level
// window always paints its ground, so the look is opaque even where the
// parent leaves pixels to what lies beneath it.
QPixmap grabLook(QWidget* parent, const QRect& rect)
{
    QWidget* window = parent->window();
    return window->grab(QRect(parent->mapTo(window, rect.topLeft()), rect.size()));
}
}

TTransitionEffect::TTransitionEffect(TTransitionList* list)
    : QObject(list)
{
}

TTransitionEffect::~TTransitionEffect()
{
    delete overlay_.data();
}

void TTransitionEffect::setMilliseconds(int ms)
{
    milliseconds_ = std::max(ms, 0);
}

void TTransitionEffect::Prepare(QWidget* parent, const QRect& rect)
{
    UnPrepare();
    if (!parent || !parent->isVisible())
        return;
    const QRect area = rect & parent->rect();
    if (area.isEmpty())
        return;
    parent_ = parent;
    rect_ = area;
    oldLook_ = grabLook(parent, area);
}

void TTransitionEffect::UnPrepare()
{
    oldLook_ = QPixmap();
    parent_ = nullptr;
    rect_ = QRect();
}

void TTransitionEffect::Execute()
{
    const QPixmap oldLook = std::exchange(oldLook_, QPixmap());
    QWidget* parent = std::exchange(parent_, nullptr);
    const QRect rect = std::exchange(rect_, QRect());
    // A run started from inside a running one (a timer's work) would stack a
    // second overlay over the first: its change simply shows.
    if (executing_ || oldLook.isNull() || !parent || !parent->isVisible() || milliseconds_ == 0)
        return;
    // The parent may have shrunk since the preparation.
    if (!parent->rect().contains(rect))
        return;

    // The run's time counts from here: grabbing the new look and putting the
    // overlay up are part of it, so Execute returns Milliseconds after it
    // was called.
    QElapsedTimer clock;
    clock.start();
    QPointer<TTransitionEffect> alive(this);
    executing_ = true;
    play(clock, parent, rect, oldLook, grabLook(parent, rect));
    if (alive)
        executing_ = false;
}

void TTransitionEffect::play(const QElapsedTimer& clock, QWidget* parent, const QRect& rect, const QPixmap& oldLook,
                             const QPixmap& newLook)
{
    startRun(rect.size());
    QPointer<TransitionOverlay> overlay = new TransitionOverlay(parent, rect, *this, oldLook, newLook);
    overlay_ = overlay.data();
    overlay->show();
    overlay->raise();
    overlay->repaint();  // the old look

    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    const double ms = milliseconds_;
    connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (!overlay)
            return loop.quit();
        const double elapsed = double(clock.nsecsElapsed()) / 1e6;
        overlay->showFrame(std::min(1.0, elapsed / ms));
        if (elapsed >= ms)
            return loop.quit();
        // The last frame lands on the end, not up to a period after it.
        const int left = int(std::ceil(ms - elapsed));
        if (left < kFramePeriodMs)
            ticker.start(left);
    });
    // The parent or this transition, and the overlay with either, may go
    // while the run waits.
    connect(overlay.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    ticker.start(kFramePeriodMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The parent repaints the rectangle later, with the very look of the last frame.
    delete overlay.data();
}
