#pragma once

#include "AccessibleControl.h"

class TSpinEdit;

// A number box as a spin box: its number between MinValue and MaxValue,
// stepped by Increment; the value's text is the text the box shows. A value
// set from outside is set as the box's arrows set it, with its change event.
class AccessibleSpinEdit : public AccessibleControl, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinEdit(TSpinEdit* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TSpinEdit* box() const;
};
