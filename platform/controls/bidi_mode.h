#pragma once

#include <Qt>
#include <functional>

// Right-to-left reading as the platform's controls have it: a control asks
// for it with its BiDiMode, but it takes effect only when the system's locale
// reads right to left; elsewhere the same control lays out left to right.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

namespace BiDi {

// Whether the system locale reads right to left (QLocale::system()).
bool systemIsRightToLeft();

// Tests pretend a locale: the probe replaces the system's answer; an empty
// one restores it.
void setSystemProbe(std::function<bool()> probe);

// The layout direction a control with this BiDiMode takes here.
Qt::LayoutDirection layoutDirection(TBiDiMode mode);

}
