#include "AccessibleSpinEdit.h"

#include "controls/TSpinEdit.h"
#include "press_later.h"

AccessibleSpinEdit::AccessibleSpinEdit(TSpinEdit* box)
    : AccessibleValueControl(box, QAccessible::SpinBox)
{
}

TSpinEdit* AccessibleSpinEdit::box() const
{
    return static_cast<TSpinEdit*>(widget());
}

QVariant AccessibleSpinEdit::currentValue() const { return box()->Value(); }
QVariant AccessibleSpinEdit::maximumValue() const { return box()->MaxValue(); }
QVariant AccessibleSpinEdit::minimumValue() const { return box()->MinValue(); }
QVariant AccessibleSpinEdit::minimumStepSize() const { return box()->Increment(); }
QString AccessibleSpinEdit::ownValueText() const { return box()->Text(); }

void AccessibleSpinEdit::setCurrentValue(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return;
    TSpinEdit* target = box();
    pressLater(target, [target, number] { target->setValue(number); });
}
