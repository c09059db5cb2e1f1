#include "AccessibleGauge.h"

#include "controls/TGauge.h"

AccessibleGauge::AccessibleGauge(TGauge* gauge)
    : AccessibleControl(gauge, QAccessible::ProgressBar)
{
}

TGauge* AccessibleGauge::gauge() const
{
    return static_cast<TGauge*>(widget());
}

void* AccessibleGauge::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return AccessibleControl::interface_cast(type);
}

QString AccessibleGauge::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value)
        return AccessibleControl::text(t);
    const QString words = AccessibleControl::text(QAccessible::Description);
    return words.isEmpty() ? QStringLiteral("%1%").arg(gauge()->PercentDone()) : words;
}

QVariant AccessibleGauge::currentValue() const { return gauge()->Progress(); }
QVariant AccessibleGauge::maximumValue() const { return gauge()->MaxValue(); }
QVariant AccessibleGauge::minimumValue() const { return gauge()->MinValue(); }
