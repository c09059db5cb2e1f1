#pragma once

#include <QColor>
#include <QRect>

class QBrush;
class QPainter;
class QPalette;

// Lines one layout pixel wide, drawn as filled rectangles. A pen's line is
// centred on its coordinate: on a display scaled by a fraction it covers a
// different run of device pixels than the fills beside it, and leaves a
// one-pixel gap or overlap there. A fill covers exactly the layout pixels it
// names at any scale, and at 1x the same pixels as a 1-pixel pen.
namespace Frames {

// From left to right (or top to bottom), both ends included, as drawLine.
void hLine(QPainter& p, int left, int right, int y, const QColor& colour);
void vLine(QPainter& p, int x, int top, int bottom, const QColor& colour);

// The outermost pixels of r, as drawRect(r.adjusted(0, 0, -1, -1)) draws them.
void outline(QPainter& p, const QRect& r, const QColor& colour);

// One ring of a bevel on the outermost pixels of r: topLeft along the top
// and left edges, bottomRight along the bottom and right edges, which take
// the two corners where they meet.
void ring(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight);

// A panel's one-pixel bevel, raised or sunken (qDrawShadePanel's look).
void shadePanel(QPainter& p, const QRect& r, const QPalette& palette, bool sunken);

// A push button's two-ring bevel around its face (qDrawWinButton's look).
void winButton(QPainter& p, const QRect& r, const QPalette& palette, bool sunken, const QBrush& face);

}
