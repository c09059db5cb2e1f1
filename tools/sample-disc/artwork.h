#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPainter>
#include <QRect>
#include <QString>

// Drawing pieces shared by the disc's pictures: the house colours, Persian
// fonts, tile patterns, frames around the places where controls stand, and
// the symbols the pages show through their flat buttons.
namespace Artwork {

// The house colours: Persian turquoise and deep teal on warm sand, with gold.
inline const QColor kTeal {18, 82, 92};
inline const QColor kDeepTeal {10, 48, 56};
inline const QColor kTurquoise {64, 170, 176};
inline const QColor kSand {238, 226, 198};
inline const QColor kDarkSand {210, 190, 150};
inline const QColor kGold {212, 170, 84};
inline const QColor kCream {255, 244, 221};

enum class Face { Naskh, Sans };
QFont font(Face face, int pixelSize, bool bold = false);

// Text inside rect, centred unless align says left or right (not mirrored),
// Persian shaped and ordered right to left; an optional shadow one pixel down
// and right.
void text(QPainter& p, const QRectF& rect, const QString& text, const QFont& font, const QColor& color,
    int align = Qt::AlignCenter, const QColor& shadow = Qt::transparent);

// Eight-pointed stars on a square grid, the classic tile pattern.
void starPattern(QPainter& p, const QRectF& area, double cell, const QColor& line, double width = 1.0);

// A warm ground with a faint star pattern and a vignette.
void ground(QPainter& p, const QRect& area, const QColor& light, const QColor& dark, const QColor& pattern);

// The page's outer ornamental band.
void pageBorder(QPainter& p, const QRect& page);

// A recessed bed for a control: a teal band with a gold line around rect,
// the rect itself filled with the control's own colour.
void controlBed(QPainter& p, const QRect& rect, const QMargins& margins, const QColor& inside);
inline void controlBed(QPainter& p, const QRect& rect, int margin, const QColor& inside)
{
    controlBed(p, rect, QMargins(margin, margin, margin, margin), inside);
}

// A raised plaque with a caption, where a flat button without caption lies.
void plaque(QPainter& p, const QRect& rect, const QString& caption, const QColor& face = kTeal);

// A title cartouche: a rounded panel with pointed ends and a calligraphic title.
void cartouche(QPainter& p, const QRectF& rect, const QString& title, int pixelSize);

// The round return symbol every page shows under its return button.
void returnSymbol(QPainter& p, const QRect& rect);

// A rosette of petals, the ornament of medallions and corners.
void rosette(QPainter& p, const QPointF& centre, double radius, int petals, const QColor& fill, const QColor& line);

}
