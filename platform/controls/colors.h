#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// A Windows colour value: low byte red, then green, then blue (0xB5DBCD is
// red 205, green 219, blue 181). Where a value is written, a comment beside
// it gives the three as red, green, blue.
using TColor = int;
constexpr TColor clBlack = 0x000000;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clWhite = 0xFFFFFF;
// The face colour of buttons and dialogs in the Windows default scheme.
constexpr TColor clBtnFace = 0xF0F0F0;
// The one-pixel border of a control without the 3-D look.
constexpr TColor clWindowFrame = clBlack;

QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);

// Sets one colour of the widget's own palette (its ground, its text field).
void setPaletteColor(QWidget& widget, QPalette::ColorRole role, TColor color);
