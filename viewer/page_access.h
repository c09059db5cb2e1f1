#pragma once

#include <QString>

class TForm1;
class TSpeedButton;

// The viewer for a user without a mouse or without sight, laid over the
// pages without changing what they do: every button and menu item reached by
// Tab after the controls that take the focus on the disc, pressed by Enter or
// Space; the arrows move along the menu; Escape returns to the menu as a
// return button does; the focus ring once a key is used; F1 the keys help;
// and every control, page and the window named for a screen reader.
namespace PageAccess {
// The window, before its first control: the controls' accessible
// interfaces (Qt keeps the first interface it made for a widget), the focus
// ring, Escape.
void prepareWindow(TForm1& form);
// Page 0, built with the window.
void prepareMenu(TForm1& form);
// Pages 1 to 4, once they are built.
void preparePages(TForm1& form);
// The lesson's time for a screen reader, as the page shows it: "0:06 of
// 0:15", then the speed when speedText (the speed's own text, "×1.25") is
// not empty. The description of the lesson page's track bar and gauge.
QString lessonTimeDescription(const TForm1& form, const QString& speedText);
// The time the lesson page's track bar stands for ("0:06"): in position mode
// where the lesson is, in seek mode where a seek to the thumb would go.
QString lessonPositionText(const TForm1& form);
// The return button of the page on show; none on the menu.
TSpeedButton* returnButton(const TForm1& form);
}
