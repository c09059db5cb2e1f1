#pragma once

#include <Qt>

class QKeyEvent;

// Keys with Ctrl matched by where they stand on the keyboard when the layout
// writes no Latin there: under a Persian layout the key of F gives "ب", and
// Qt names the event after that letter. Such an event's native scan code (the
// X11 and Wayland keycode, evdev's code plus 8) is mapped to the key of the US
// layout. A key the layout gives as Latin (Dvorak's, AZERTY's) stays as Qt
// names it, and so does an event without a scan code mapped here (the
// offscreen platform, a synthetic event).
namespace PhysicalKeys {

// Qt's key when it is Latin (Qt::Key_Space to Qt::Key_AsciiTilde); else the
// US layout's key at the event's place, unshifted (Qt::Key_Equal for the key
// that gives "=" and "+"; the keypad's keys as themselves); else Qt's key.
Qt::Key usKey(const QKeyEvent& event);

// Whether the event is that key with exactly those modifiers (the keypad
// modifier aside).
bool matches(const QKeyEvent& event, Qt::Key key, Qt::KeyboardModifiers modifiers);

}
