#pragma once

#include <optional>

class QWidget;

// Reading order. A control declares it with BiDiMode; the right-to-left layout
// (text anchored at the right, mirrored columns, swapped arrow keys) takes
// effect only when the system locale itself reads right to left. Under any
// other locale the same controls lay out left to right.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// Whether the system locale reads right to left. The one place every control
// asks; a program that lets its user choose the reading order, and tests,
// replace the answer with setSystemRightToLeftOverride() before any window
// is built.
bool systemIsRightToLeft();
// std::nullopt restores the system's own answer.
void setSystemRightToLeftOverride(std::optional<bool> rightToLeft);

// The mode a widget declared, else the nearest ancestor's (a control that sets
// none inherits its parent's), else left to right.
TBiDiMode bidiModeOf(const QWidget* widget);
// Declares the mode of any widget (a form, a page). Qt's own widgets below it
// follow through their layout direction, which becomes right to left only
// when the mode asks for it and the system reads right to left.
void setBiDiModeOf(QWidget* widget, TBiDiMode mode);
// Whether the widget declared a mode of its own; clearing the declaration
// makes it follow its parent again.
bool declaresBiDiMode(const QWidget* widget);
void clearBiDiModeOf(QWidget* widget);

// Alignment flipped (left-justified text anchored at the right edge): mode
// bdRightToLeft in a right-to-left system.
bool useRightToLeftAlignment(const QWidget* widget);
// Text read from right to left: any right-to-left mode in a right-to-left system.
bool useRightToLeftReading(const QWidget* widget);
