#pragma once

#include "AccessibleControl.h"

// A control that holds a value between two bounds (a slider, a progress bar,
// a spin box). Its value in words is the page's description where the page
// gives one (a time), else the control's own text for it. A value set from
// outside is not taken unless the control says otherwise.
class AccessibleValueControl : public AccessibleControl, public QAccessibleValueInterface {
public:
    using AccessibleControl::AccessibleControl;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setCurrentValue(const QVariant&) override {}

protected:
    virtual QString ownValueText() const = 0;
};
