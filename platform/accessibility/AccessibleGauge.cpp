#include "AccessibleGauge.h"

#include "controls/TGauge.h"

AccessibleGauge::AccessibleGauge(TGauge* gauge)
    : AccessibleValueControl(gauge, QAccessible::ProgressBar)
{
}

TGauge* AccessibleGauge::gauge() const
{
    return static_cast<TGauge*>(widget());
}

QVariant AccessibleGauge::currentValue() const { return gauge()->Progress(); }
QVariant AccessibleGauge::maximumValue() const { return gauge()->MaxValue(); }
QVariant AccessibleGauge::minimumValue() const { return gauge()->MinValue(); }
QString AccessibleGauge::ownValueText() const { return QStringLiteral("%1%").arg(gauge()->PercentDone()); }
