#pragma once

#include "AccessibleControl.h"

class TTrackBar;

// A track bar as a slider: its Position between Min and Max, stepped by its
// LineSize. What the position means in words (a time) comes from the page as
// the description; it is also the value's text.
class AccessibleTrackBar : public AccessibleControl, public QAccessibleValueInterface {
public:
    explicit AccessibleTrackBar(TTrackBar* bar);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    // Moving the bar is the user's own act (keys, mouse); a value set from
    // outside is not taken.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TTrackBar* bar() const;
};
