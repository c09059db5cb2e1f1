#pragma once

#include <QRect>
#include <QSize>

// Drawing both programs larger than their layout pixels, through Qt's own
// device-pixel scaling: every length the windows use stays in layout pixels
// (the page area's placement goes by the scaled work area), text is laid out
// at the finer resolution, and pictures are smoothed when drawn.
namespace Startup {

// The 800 x 600 page area, which --scale auto and --scale fit fit to the screen.
inline constexpr QSize kPageSize{800, 600};

// The largest whole factor at which page fits area, at least 1.
int fittingScale(QSize area, QSize page = kPageSize);

// The largest factor, in hundredths, at which page fits area: 1.8 for
// 1920 x 1080; 1 where the area is smaller than the page, or empty.
double fitScale(QSize area, QSize page = kPageSize);

// Before the QApplication exists: scale 0 changes nothing (the desktop's own
// scaling applies), a factor N makes Qt draw N device pixels per layout
// pixel in place of the desktop's factor, kAutoScale and kFitScale the
// fitting factor for the primary screen's work area, measured first
// without any scaling. Returns the factor set, 0 for none.
double applyScale(int scale, int& argc, char** argv);

}
