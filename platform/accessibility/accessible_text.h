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
}
