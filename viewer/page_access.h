#pragma once

class TForm1;
class TSpeedButton;

// The viewer for a user without a mouse or without sight, laid over the
// pages without changing what they do: every button and menu item reached by
// Tab after the controls that take the focus on the disc, pressed by Enter or
// Space; the arrows move along the menu; Escape returns to the menu as a
// return button does; the focus ring once a key is used; and every control,
// page and the window named for a screen reader.
namespace PageAccess {
// The window, before its first control: the controls' accessible
// interfaces (Qt keeps the first interface it made for a widget), the focus
// ring, Escape.
void prepareWindow(TForm1& form);
// Page 0, built with the window.
void prepareMenu(TForm1& form);
// Pages 1 to 4, once they are built.
void preparePages(TForm1& form);
// The return button of the page on show; none on the menu.
TSpeedButton* returnButton(const TForm1& form);
}
