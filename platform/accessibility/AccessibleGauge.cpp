#include "AccessibleGauge.h"

#include "accessible_text.h"
#include "controls/TGauge.h"

AccessibleGauge::AccessibleGauge(TGauge* gauge)
    : AccessibleControl(gauge, QAccessible::ProgressBar)
{
}

TGauge* AccessibleGauge::gauge() const
{
    return static_cast<TGauge*>(widget());
}

QString AccessibleGauge::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value && t != QAccessible::Description)
        return AccessibleControl::text(t);
    const QString percent = QStringLiteral("%1%").arg(gauge()->PercentDone());
    if (t == QAccessible::Value)
        return percent;
    const QString page = AccessibleText::description(widget());
    return page.isEmpty() ? percent : percent + QStringLiteral(", ") + page;
}
