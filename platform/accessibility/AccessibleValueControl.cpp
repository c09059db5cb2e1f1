#include "AccessibleValueControl.h"

#include "accessible_text.h"

void* AccessibleValueControl::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return AccessibleText::hasValueText(widget()) ? nullptr : static_cast<QAccessibleValueInterface*>(this);
    return AccessibleControl::interface_cast(type);
}

QString AccessibleValueControl::text(QAccessible::Text t) const
{
    const bool given = AccessibleText::hasValueText(widget());
    switch (t) {
    case QAccessible::Value: return given ? AccessibleText::valueText(widget()) : ownValueText();
    case QAccessible::Name: {
        const QString name = AccessibleControl::text(t);
        if (!given)
            return name;
        const QString value = AccessibleText::valueText(widget());
        return name.isEmpty() || value.isEmpty() ? name + value : name + u' ' + value;
    }
    default: return AccessibleControl::text(t);
    }
}
