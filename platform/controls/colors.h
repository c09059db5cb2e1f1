#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <functional>

// Conventions shared by every control.
//
// Properties keep the platform's names: a getter named after the property
// (Position()), a setter with "set" (setPosition()). Events are public
// members named as the platform names them (OnClick, OnChange); a control
// fires them synchronously, so a handler may run nested inside another. A
// control that receives an event from Qt fires its handler through
// Application::dispatch(); a control firing because a property was set by
// code calls the handler directly, so a failure propagates to the caller.

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;

// A Windows colour value: low byte red, then green, then blue.
using TColor = int;
constexpr TColor clBlack = 0x000000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clWhite = 0xFFFFFF;

QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);

class QWidget;
// Sets one colour of the widget's own palette (its ground, its text field).
void setPaletteColor(QWidget& widget, QPalette::ColorRole role, TColor color);
