#pragma once

#include <QObject>
#include <functional>

// Events of the controls. Properties keep the platform's names: a getter
// named after the property (Position()), a setter with "set" (setPosition()).
// Events are public members named as the platform names them (OnClick,
// OnChange); a control fires them synchronously, so a handler may run nested
// inside another (TControl's fire and dispatchEvent say where a failure goes).

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
