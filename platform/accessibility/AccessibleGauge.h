#pragma once

#include "AccessibleControl.h"

class TGauge;

// A gauge as a progress bar: its Progress between MinValue and MaxValue; in
// words the page's description, else the percentage it fills.
class AccessibleGauge : public AccessibleControl, public QAccessibleValueInterface {
public:
    explicit AccessibleGauge(TGauge* gauge);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    // Read only: only the program moves a gauge.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 0; }

private:
    TGauge* gauge() const;
};
