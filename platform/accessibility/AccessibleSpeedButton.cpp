#include "AccessibleSpeedButton.h"

#include "controls/TSpeedButton.h"

AccessibleSpeedButton::AccessibleSpeedButton(TSpeedButton* button)
    : AccessibleControl(button, QAccessible::Button)
{
}

TSpeedButton* AccessibleSpeedButton::button() const
{
    return static_cast<TSpeedButton*>(widget());
}

// Asked each time: a page binds the click after the button is made.
QAccessible::Role AccessibleSpeedButton::role() const
{
    return pressable() ? QAccessible::Button : QAccessible::Client;
}

bool AccessibleSpeedButton::pressable() const
{
    return bool(button()->OnClick);
}

QAccessible::State AccessibleSpeedButton::state() const
{
    QAccessible::State state = AccessibleControl::state();
    state.pressed = button()->isPressed();
    return state;
}

QString AccessibleSpeedButton::ownName() const
{
    const QString hint = button()->Hint().section(u'|', 0, 0).trimmed();
    return hint.isEmpty() ? button()->Caption() : hint;
}

void AccessibleSpeedButton::press()
{
    button()->Click();
}
