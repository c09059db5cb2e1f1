#pragma once

#include <QKeyEvent>

// The keys that press the control with the keyboard focus: Enter, Return and
// Space, alone. With a modifier they stay the window's (Alt+Enter and the like).
enum class ActivationKey { None, Enter, Space };

inline ActivationKey activationKey(const QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return ActivationKey::None;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return ActivationKey::Enter;
    case Qt::Key_Space: return ActivationKey::Space;
    default: return ActivationKey::None;
    }
}
