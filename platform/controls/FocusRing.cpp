#include "FocusRing.h"

#include "hints.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

namespace {
const char* const kColourProperty = "focusRingColour";
const QColor kDark(0, 0, 0);
const QColor kDefaultColour(255, 255, 255);

bool movesFocusOrSelection(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}
}

FocusRing* FocusRing::attach(QWidget* window)
{
    if (FocusRing* ring = of(window))
        return ring;
    return new FocusRing(window->window());
}

FocusRing* FocusRing::of(const QWidget* widget)
{
    return widget ? widget->window()->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

FocusRing::FocusRing(QWidget* window)
    : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // The application's filter sees every object's events: the keys, and the
    // window's and the focused control's moves, sizes and visibility.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

void FocusRing::setColour(QWidget* area, const QColor& colour)
{
    area->setProperty(kColourProperty, colour);
}

QColor FocusRing::colourFor(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const QVariant colour = w->property(kColourProperty);
        if (colour.isValid())
            return colour.value<QColor>();
        if (w->isWindow())
            break;
    }
    return kDefaultColour;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* window = parentWidget();
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!cuesShown_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window
            && movesFocusOrSelection(static_cast<QKeyEvent*>(event)->key())) {
            cuesShown_ = true;
            // After the key has done its work, so the ring lands where the
            // focus went.
            QMetaObject::invokeMethod(this, [this] {
                follow();
                emit cuesTurnedOn();
            }, Qt::QueuedConnection);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (watched == window || watched == followed_)
            follow();
        break;
    default: break;
    }
    return false;
}

void FocusRing::focusMoved(QWidget* now)
{
    if (now && now->window() != parentWidget())
        return;
    QWidget* focus = parentWidget()->focusWidget();
    followed_ = focus;
    follow();
    if (cuesShown_ && shown_ && now == shown_)
        showTip();
}

void FocusRing::follow()
{
    QWidget* window = parentWidget();
    QWidget* focus = followed_;
    const bool draw = cuesShown_ && focus && focus != window && focus->isVisible() && window->isActiveWindow();
    shown_ = draw ? focus : nullptr;
    if (!draw) {
        hide();
        return;
    }
    const QRect bounds(focus->mapTo(window, QPoint(0, 0)), focus->size());
    setGeometry(bounds.adjusted(-kWidth, -kWidth, kWidth, kWidth));
    raise();
    show();
    update();
}

// The tooltip the mouse would bring up after resting on the control, at once.
void FocusRing::showTip()
{
    const QString tip = shown_->toolTip();
    if (tip.isEmpty())
        return;
    const QPoint below = shown_->mapToGlobal(QPoint(shown_->width() / 2, shown_->height() + kWidth));
    QToolTip::showText(below, tip, shown_, shown_->rect(), Hints::kDisplayMs);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    if (!shown_)
        return;
    QPainter painter(this);
    const QColor colour = colourFor(shown_);
    const QRect outer = rect();
    painter.setPen(kDark);
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.setPen(colour);
    painter.drawRect(outer.adjusted(1, 1, -2, -2));
    painter.drawRect(outer.adjusted(2, 2, -3, -3));
    painter.setPen(kDark);
    painter.drawRect(outer.adjusted(3, 3, -4, -4));
}
