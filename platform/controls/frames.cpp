#include "frames.h"

#include <QPainter>
#include <QPalette>

namespace Frames {

void hLine(QPainter& p, int left, int right, int y, const QColor& colour)
{
    if (right >= left)
        p.fillRect(QRect(left, y, right - left + 1, 1), colour);
}

void vLine(QPainter& p, int x, int top, int bottom, const QColor& colour)
{
    if (bottom >= top)
        p.fillRect(QRect(x, top, 1, bottom - top + 1), colour);
}

void outline(QPainter& p, const QRect& r, const QColor& colour)
{
    ring(p, r, colour, colour);
}

void ring(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    if (r.isEmpty())
        return;
    hLine(p, r.left(), r.right() - 1, r.top(), topLeft);
    vLine(p, r.left(), r.top(), r.bottom() - 1, topLeft);
    hLine(p, r.left(), r.right(), r.bottom(), bottomRight);
    vLine(p, r.right(), r.top(), r.bottom() - 1, bottomRight);
}

void shadePanel(QPainter& p, const QRect& r, const QPalette& palette, bool sunken)
{
    const QColor light = palette.light().color();
    const QColor dark = palette.dark().color();
    ring(p, r, sunken ? dark : light, sunken ? light : dark);
}

void winButton(QPainter& p, const QRect& r, const QPalette& palette, bool sunken, const QBrush& face)
{
    if (r.width() < 2 || r.height() < 2)
        return;
    const QColor light = palette.light().color();
    const QColor shadow = palette.shadow().color();
    const QColor button = palette.button().color();
    const QColor dark = palette.dark().color();
    ring(p, r, sunken ? shadow : light, sunken ? light : shadow);
    if (r.width() <= 4 || r.height() <= 4)
        return;
    ring(p, r.adjusted(1, 1, -1, -1), sunken ? dark : button, sunken ? button : dark);
    p.fillRect(r.adjusted(2, 2, -2, -2), face);
}

}
