#include "AccessibleSpinEdit.h"

#include "controls/TSpinEdit.h"
#include "press_later.h"

AccessibleSpinEdit::AccessibleSpinEdit(TSpinEdit* box)
    : AccessibleControl(box, QAccessible::SpinBox)
{
}

TSpinEdit* AccessibleSpinEdit::box() const
{
    return static_cast<TSpinEdit*>(widget());
}

void* AccessibleSpinEdit::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return AccessibleControl::interface_cast(type);
}

QString AccessibleSpinEdit::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? box()->Text() : AccessibleControl::text(t);
}

QVariant AccessibleSpinEdit::currentValue() const { return box()->Value(); }
QVariant AccessibleSpinEdit::maximumValue() const { return box()->MaxValue(); }
QVariant AccessibleSpinEdit::minimumValue() const { return box()->MinValue(); }
QVariant AccessibleSpinEdit::minimumStepSize() const { return box()->Increment(); }

void AccessibleSpinEdit::setCurrentValue(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return;
    TSpinEdit* target = box();
    pressLater(target, [target, number] { target->setValue(number); });
}
