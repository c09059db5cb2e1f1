#pragma once

class QObject;
class QVariant;

// What a control tells a screen reader when what it shows changes. Each call
// costs nothing while no assistive technology listens.
namespace AccessibleEvents {
// The control's value (a position, a number, a share) is now value.
void valueChanged(QObject* control, const QVariant& value);
// The control's name (a label's caption) changed.
void nameChanged(QObject* control);
// The control's description (what it is doing now) changed; a screen
// reader speaks it when the control or its window has the focus.
void descriptionChanged(QObject* control);
// A list's rows were replaced.
void rowsReplaced(QObject* control);
// A list's current row moved to child (the index of its first cell among the
// list's accessible children); focused when the list has the keyboard focus.
void currentRowMoved(QObject* control, int child, bool focused);
}
