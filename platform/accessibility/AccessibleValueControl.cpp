#include "AccessibleValueControl.h"

void* AccessibleValueControl::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return AccessibleControl::interface_cast(type);
}

QString AccessibleValueControl::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value)
        return AccessibleControl::text(t);
    const QString words = AccessibleControl::text(QAccessible::Description);
    return words.isEmpty() ? ownValueText() : words;
}
