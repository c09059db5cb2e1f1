#include "TSpinEdit.h"

#include "accessible_events.h"
#include "frames.h"

#include "app/Application.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace {
// A held arrow button steps once at the press, again after the delay, then
// at the repeat interval, as the platform's spin buttons do.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;
constexpr int kButtonWidth = 15;

bool mayBeTyped(QChar c)
{
    return c.isDigit() || c == u'+' || c == u'-' || QLocale::system().decimalPoint() == QString(c);
}
}

TSpinEdit::TSpinEdit(QWidget* parent)
    : TEdit(parent)
{
    setText(QStringLiteral("0"));
    setTextMargins(innerMargins());
    connect(this, &QLineEdit::textChanged, this, [this] { AccessibleEvents::valueChanged(this, Value()); });
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(kRepeatIntervalMs);
        // A held button repeats only while the pointer stays on it.
        if ((heldStep_ > 0 ? upButtonRect() : downButtonRect()).contains(heldAt_))
            userStep(heldStep_ * increment_);
    });
}

int TSpinEdit::clamped(int value) const
{
    if (minValue_ == maxValue_)
        return value;
    return std::clamp(value, minValue_, std::max(minValue_, maxValue_));
}

int TSpinEdit::Value() const
{
    bool ok = false;
    const int value = text().toInt(&ok, 10);
    return ok ? value : minValue_;
}

void TSpinEdit::setValue(int value)
{
    setText(QString::number(clamped(value)));
}

void TSpinEdit::userStep(int delta)
{
    Application::dispatch([this, delta] { setValue(Value() + delta); });
}

QMargins TSpinEdit::innerMargins() const
{
    return Ctl3D() ? QMargins(0, 0, kButtonWidth, 0) : QMargins(2, 1, kButtonWidth, 1);
}

QRect TSpinEdit::upButtonRect() const
{
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    return QRect(inner.right() - kButtonWidth + 1, inner.top(), kButtonWidth, inner.height() / 2);
}

QRect TSpinEdit::downButtonRect() const
{
    const QRect up = upButtonRect();
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    return QRect(up.left(), up.bottom() + 1, up.width(), inner.bottom() - up.bottom());
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // Ctrl with them is left to the window (a page's own keys).
        if (event->modifiers() & Qt::ControlModifier) {
            event->ignore();
            return;
        }
        userStep(event->key() == Qt::Key_Up ? increment_ : -increment_);
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (printable && !std::all_of(typed.begin(), typed.end(), mayBeTyped)) {
        event->accept();  // swallowed, as the platform's box refuses the key
        return;
    }
    TEdit::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    TEdit::focusOutEvent(event);
    // Another window taking over (an error box, a menu) is no exit from the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const int value = Value();
    if (clamped(value) != value)
        Application::dispatch([this, value] { setValue(value); });
}

void TSpinEdit::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool up = upButtonRect().contains(at);
    if (event->button() != Qt::LeftButton || !(up || downButtonRect().contains(at))) {
        TEdit::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    heldStep_ = up ? 1 : -1;
    heldAt_ = at;
    repeat_.start(kRepeatDelayMs);
    userStep(heldStep_ * increment_);
}

void TSpinEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (heldStep_ == 0)
        TEdit::mouseMoveEvent(event);
    else
        heldAt_ = event->position().toPoint();
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (heldStep_ == 0) {
        TEdit::mouseReleaseEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        heldStep_ = 0;
        repeat_.stop();
        update();
    }
}

void TSpinEdit::resizeEvent(QResizeEvent* event)
{
    TEdit::resizeEvent(event);
    update();
}

void TSpinEdit::paintEvent(QPaintEvent* event)
{
    TEdit::paintEvent(event);
    QPainter painter(this);
    const QPalette& pal = palette();
    for (const bool up : {true, false}) {
        const QRect r = up ? upButtonRect() : downButtonRect();
        const bool sunken = heldStep_ == (up ? 1 : -1);
        painter.fillRect(r, pal.color(QPalette::Button));
        Frames::ring(painter, r, pal.color(sunken ? QPalette::Dark : QPalette::Light),
                     pal.color(sunken ? QPalette::Light : QPalette::Dark));
        const int cx = r.center().x();
        const int cy = r.center().y();
        QPolygon arrow;
        if (up)
            arrow << QPoint(cx - 3, cy + 1) << QPoint(cx + 3, cy + 1) << QPoint(cx, cy - 2);
        else
            arrow << QPoint(cx - 3, cy - 1) << QPoint(cx + 3, cy - 1) << QPoint(cx, cy + 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pal.color(isEnabled() ? QPalette::ButtonText : QPalette::Mid));
        painter.drawPolygon(arrow);
    }
}
