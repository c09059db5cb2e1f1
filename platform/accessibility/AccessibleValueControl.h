#pragma once

#include "AccessibleControl.h"

// A control that holds a value between two bounds (a slider, a spin box).
// Its value in words is the control's own text for it, unless its page gives
// a value text (AccessibleText::setValueText: a position as a time); then the
// name ends in that text and the control offers no number, which would be in
// units a listener cannot use (Qt 6.4's AT-SPI bridge has no value text). A
// value set from outside is not taken unless the control says otherwise.
class AccessibleValueControl : public AccessibleControl, public QAccessibleValueInterface {
public:
    using AccessibleControl::AccessibleControl;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setCurrentValue(const QVariant&) override {}

protected:
    virtual QString ownValueText() const = 0;
};
