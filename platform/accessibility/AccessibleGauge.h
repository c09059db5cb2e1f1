#pragma once

#include "AccessibleValueControl.h"

class TGauge;

// A gauge as a progress bar: its Progress between MinValue and MaxValue, read
// only; in words the percentage it fills.
class AccessibleGauge : public AccessibleValueControl {
public:
    explicit AccessibleGauge(TGauge* gauge);

    QVariant currentValue() const override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 0; }

protected:
    QString ownValueText() const override;

private:
    TGauge* gauge() const;
};
