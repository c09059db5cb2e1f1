#pragma once

#include "AccessibleValueControl.h"

class TSpinEdit;

// A number box as a spin box: its number between MinValue and MaxValue,
// stepped by Increment; in words the text the box shows. A value set from
// outside is set as the box's arrows set it, with its change event.
class AccessibleSpinEdit : public AccessibleValueControl {
public:
    explicit AccessibleSpinEdit(TSpinEdit* box);

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    QString ownValueText() const override;

private:
    TSpinEdit* box() const;
};
