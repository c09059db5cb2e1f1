#pragma once

#include "AccessibleControl.h"

class TImage;

// A picture. One that runs something when clicked (a menu item, a run
// button) is a push button, named by its hint where it has one; any other is
// a graphic.
class AccessibleImage : public AccessibleControl {
public:
    explicit AccessibleImage(TImage* image);

    QAccessible::Role role() const override;

protected:
    QString ownName() const override;
    bool pressable() const override;
    void press() override;

private:
    TImage* image() const;
};
