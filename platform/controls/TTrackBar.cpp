#include "TTrackBar.h"

#include "accessible_events.h"
#include "frames.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace {
// A press held beside the thumb pages again after the first delay, then at
// the repeat interval, until the thumb reaches the pointer.
constexpr int kPageRepeatDelayMs = 400;
constexpr int kPageRepeatIntervalMs = 100;
constexpr int kMargin = 2;  // room for the focus frame at either end
}

TTrackBar::TTrackBar(QWidget* parent)
    : TControl<QWidget>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    pageRepeat_.setSingleShot(false);
    connect(&pageRepeat_, &QTimer::timeout, this, [this] {
        pageRepeat_.setInterval(kPageRepeatIntervalMs);
        pageTowardPress();
    });
}

void TTrackBar::setRange(int min, int max, int position)
{
    const int old = position_;
    min_ = min;
    max_ = max;
    position_ = std::clamp(position, min_, max_);
    update();
    // Set by the program (following the playback): a screen reader hears the
    // value when the user comes to the bar or moves it, never by itself.
    if (position_ != old)
        fire(OnChange);
}

void TTrackBar::setMin(int value)
{
    if (value != min_)
        setRange(value, std::max(value, max_), position_);
}

void TTrackBar::setMax(int value)
{
    if (value != max_)
        setRange(std::min(value, min_), value, position_);
}

void TTrackBar::setPosition(int value)
{
    if (std::clamp(value, min_, max_) != position_)
        setRange(min_, max_, value);
}

void TTrackBar::setThumbLength(int value)
{
    changeProperty(thumbLength_, std::max(value, 1));
}

void TTrackBar::setTickStyle(TTickStyle style)
{
    changeProperty(tickStyle_, style);
}

void TTrackBar::setTickMarks(TTickMark marks)
{
    changeProperty(tickMarks_, marks);
}

void TTrackBar::setMarks(const QList<int>& positions)
{
    changeProperty(marks_, positions);
}

void TTrackBar::userScroll(int position)
{
    const int old = std::exchange(position_, std::clamp(position, min_, max_));
    update();
    if (position_ != old)
        AccessibleEvents::valueChanged(this, position_);
    dispatchEvent(OnChange);
}

// A name that carries the value (a time) is current before the focus event
// tells a screen reader to read it.
void TTrackBar::focusInEvent(QFocusEvent* event)
{
    AccessibleEvents::nameChanged(this);
    TControl<QWidget>::focusInEvent(event);
}

int TTrackBar::thumbWidth() const { return thumbLength_ / 2 + 5; }
int TTrackBar::channelLeft() const { return kMargin + thumbWidth() / 2; }
int TTrackBar::channelRight() const { return width() - 1 - kMargin - thumbWidth() / 2; }

int TTrackBar::centreOf(int position) const
{
    const int span = max_ - min_;
    if (span <= 0)
        return channelLeft();
    return channelLeft() + static_cast<int>(static_cast<long long>(position - min_) * (channelRight() - channelLeft()) / span);
}

int TTrackBar::positionAt(int x) const
{
    const int pixels = channelRight() - channelLeft();
    if (pixels <= 0)
        return min_;
    const long long span = static_cast<long long>(max_) - min_;
    const long long offset = (static_cast<long long>(x - channelLeft()) * span * 2 + pixels) / (2 * pixels);
    return static_cast<int>(std::clamp<long long>(min_ + offset, min_, max_));
}

QRect TTrackBar::thumbRect() const
{
    const int top = std::max(0, (height() - thumbLength_) / 2);
    return QRect(centreOf(position_) - thumbWidth() / 2, top, thumbWidth(), std::min(thumbLength_, height()));
}

void TTrackBar::pageTowardPress()
{
    const QRect thumb = thumbRect();
    if (pressX_ >= thumb.left() && pressX_ <= thumb.right()) {
        pageRepeat_.stop();
        return;
    }
    userScroll(pressX_ < thumb.left() ? position_ - pageSize_ : position_ + pageSize_);
}

void TTrackBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || press_ != Press::None)
        return;
    setFocus(Qt::MouseFocusReason);
    const int x = event->position().toPoint().x();
    const QRect thumb = thumbRect();
    if (x >= thumb.left() && x <= thumb.right()) {
        press_ = Press::Thumb;
        dragOffset_ = x - centreOf(position_);
        return;
    }
    press_ = Press::Page;
    pressX_ = x;
    pageRepeat_.start(kPageRepeatDelayMs);
    pageTowardPress();
}

void TTrackBar::mouseMoveEvent(QMouseEvent* event)
{
    if (press_ == Press::Thumb)
        userScroll(positionAt(event->position().toPoint().x() - dragOffset_));
    else if (press_ == Press::Page)
        pressX_ = event->position().toPoint().x();
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || press_ == Press::None)
        return;
    const Press press = press_;
    press_ = Press::None;
    pageRepeat_.stop();
    if (press == Press::Thumb)
        userScroll(position_);  // the thumb's release
    userScroll(position_);      // the end of tracking
}

void TTrackBar::keyPressEvent(QKeyEvent* event)
{
    // Ctrl with an arrow is left to the window (a page's own keys).
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Up
        || event->key() == Qt::Key_Down;
    if (arrow && (event->modifiers() & Qt::ControlModifier)) {
        TControl<QWidget>::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: userScroll(position_ - lineSize_); break;
    case Qt::Key_Right:
    case Qt::Key_Down: userScroll(position_ + lineSize_); break;
    case Qt::Key_PageUp: userScroll(position_ - pageSize_); break;
    case Qt::Key_PageDown: userScroll(position_ + pageSize_); break;
    case Qt::Key_Home: userScroll(min_); break;
    case Qt::Key_End: userScroll(max_); break;
    default: TControl<QWidget>::keyPressEvent(event); return;
    }
    tracking_.insert(event->key());
}

void TTrackBar::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_Right: case Qt::Key_Down:
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
        // Only a key the bar moved by: not one taken with Ctrl by the window.
        if (!event->isAutoRepeat() && tracking_.remove(event->key()))
            userScroll(position_);  // the end of tracking
        break;
    default: TControl<QWidget>::keyReleaseEvent(event);
    }
}

void TTrackBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    // The channel: a thin groove, sunken unless flat.
    const int mid = height() / 2;
    const QRect channel(channelLeft() - 2, mid - 2, channelRight() - channelLeft() + 5, 4);
    painter.fillRect(channel, pal.color(QPalette::Base));
    Frames::outline(painter, channel, Ctl3D() ? pal.color(QPalette::Dark) : pal.color(QPalette::Shadow));

    if (tickStyle_ == tsAuto) {
        for (int p = min_; p <= max_ && max_ - min_ <= width(); ++p)
            Frames::vLine(painter, centreOf(p), height() - 3, height() - 1, pal.color(QPalette::WindowText));
    }

    // The thumb: pointed toward its tick marks, square when it has both.
    const QRect t = thumbRect();
    QPolygon shape;
    const int tip = t.width() / 2;
    if (tickMarks_ == tmBoth)
        shape << t.topLeft() << t.topRight() << t.bottomRight() << t.bottomLeft();
    else if (tickMarks_ == tmBottomRight)
        shape << t.topLeft() << t.topRight() << QPoint(t.right(), t.bottom() - tip)
              << QPoint(t.center().x(), t.bottom()) << QPoint(t.left(), t.bottom() - tip);
    else
        shape << QPoint(t.center().x(), t.top()) << QPoint(t.right(), t.top() + tip) << t.bottomRight()
              << t.bottomLeft() << QPoint(t.left(), t.top() + tip);
    painter.setBrush(pal.color(QPalette::Button));
    painter.setPen(pal.color(QPalette::Shadow));
    painter.drawPolygon(shape);

    // The marks: small wedges pointing down at the channel from above, over the
    // thumb.
    painter.setPen(Qt::NoPen);
    painter.setBrush(pal.color(QPalette::Highlight));
    for (int position : marks_) {
        const int x = markX(position);
        painter.drawPolygon(QPolygon({QPoint(x - 3, 0), QPoint(x + 3, 0), QPoint(x, std::max(3, mid - 3))}));
    }

    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(pal.color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
