#include "AccessibleTrackBar.h"

#include "controls/TTrackBar.h"

AccessibleTrackBar::AccessibleTrackBar(TTrackBar* bar)
    : AccessibleControl(bar, QAccessible::Slider)
{
}

TTrackBar* AccessibleTrackBar::bar() const
{
    return static_cast<TTrackBar*>(widget());
}

void* AccessibleTrackBar::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return AccessibleControl::interface_cast(type);
}

QString AccessibleTrackBar::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value)
        return AccessibleControl::text(t);
    const QString words = AccessibleControl::text(QAccessible::Description);
    return words.isEmpty() ? QString::number(bar()->Position()) : words;
}

QVariant AccessibleTrackBar::currentValue() const { return bar()->Position(); }
QVariant AccessibleTrackBar::maximumValue() const { return bar()->Max(); }
QVariant AccessibleTrackBar::minimumValue() const { return bar()->Min(); }
QVariant AccessibleTrackBar::minimumStepSize() const { return bar()->LineSize(); }
