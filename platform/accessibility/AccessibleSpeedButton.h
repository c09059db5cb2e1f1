#pragma once

#include "AccessibleControl.h"

class TSpeedButton;

// A speed button as a push button: named by its hint (or caption), pressed
// while held, pressed by the "press" action as by a click. A button that runs
// nothing when clicked (a face left on a page) is no button to a screen
// reader.
class AccessibleSpeedButton : public AccessibleControl {
public:
    explicit AccessibleSpeedButton(TSpeedButton* button);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;

protected:
    QString ownName() const override;
    bool pressable() const override;
    void press() override;

private:
    TSpeedButton* button() const;
};
