#pragma once

class QObject;
class QVariant;

// What a control tells a screen reader when what it shows changes. Each call
// costs nothing while no assistive technology listens.
namespace AccessibleEvents {
// The control's value (a position, a number) is now value, by the user's own
// act: a value the program sets as it follows something is not told, or a
// screen reader would speak over what the user listens to. A control that
// offers no number tells its name (which carries the value) instead.
void valueChanged(QObject* control, const QVariant& value);
// The control's name (a label's caption) changed.
void nameChanged(QObject* control);
// The control's description changed (a count of hits beside the field
// typed in, what the control is doing now): a screen reader speaks it at
// once for the control with the focus or in its window.
void descriptionChanged(QObject* control);
// A list's rows were replaced.
void rowsReplaced(QObject* control);
// A list's current row moved to child (the index of its first cell among the
// list's accessible children); focused when the list has the keyboard focus.
void currentRowMoved(QObject* control, int child, bool focused);
}
