#pragma once

#include "AccessibleValueControl.h"

class TTrackBar;

// A track bar as a slider: its Position between Min and Max, stepped by its
// LineSize. Moving it is the user's own act (keys, mouse): a value set from
// outside is not taken.
class AccessibleTrackBar : public AccessibleValueControl {
public:
    explicit AccessibleTrackBar(TTrackBar* bar);

    QVariant currentValue() const override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    QString ownValueText() const override;

private:
    TTrackBar* bar() const;
};
