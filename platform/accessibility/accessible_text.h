#pragma once

#include <QString>

#include <functional>

class QWidget;

// A description a control's accessible interface reads when asked, for what
// only its page knows: the time a lesson stands at, the mode a button
// switches. It lives as long as the control.
namespace AccessibleText {
void setDescription(QWidget* control, std::function<QString()> describe);
// The description given, else the control's accessibleDescription().
QString description(const QWidget* control);
// A control's value in words, for what only its page knows: a track bar's
// position as the time it stands for. Qt's AT-SPI bridge (Qt 6.4) carries no
// text for a value, only the number, so a control given one carries it in
// its name instead and offers no number in the control's own units.
void setValueText(QWidget* control, std::function<QString()> text);
// The value text given; empty if none.
QString valueText(const QWidget* control);
bool hasValueText(const QWidget* control);
}
