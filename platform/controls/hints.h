#pragma once

class QString;
class QWidget;

// Tooltips. A control shows its hint only when ShowHint is on; the hint appears
// once the mouse has rested on the control and hides after a while, in the
// system's tooltip colours. Only the part before a '|' is shown.
namespace Hints {
constexpr int kWakeUpDelayMs = 500;
constexpr int kDisplayMs = 2500;
// Sets the rest delay for the whole application (once; later calls do nothing).
// Controls call it when they first get a hint to show.
void install();
// Makes the widget's tooltip follow its Hint and ShowHint.
void apply(QWidget* widget, const QString& hint, bool showHint);
}
