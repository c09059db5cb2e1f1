#include "artwork.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace Artwork {

QFont font(Face face, int pixelSize, bool bold)
{
    static const char* families[] = {"Noto Naskh Arabic", "Noto Sans Arabic UI"};
    QFont f(QString::fromLatin1(families[int(face)]));
    f.setFamilies({QString::fromLatin1(families[int(face)]), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Text is filled as a path rather than drawn through the glyph cache: the
// cache's state depends on what a thread drew before, and with it the
// antialiased pixels, so the pictures would differ from run to run.
void text(QPainter& p, const QRectF& rect, const QString& value, const QFont& f, const QColor& color, int align,
    const QColor& shadow)
{
    QPainterPath path;
    path.addText(0, 0, f, value);
    const QFontMetricsF metrics(f);
    const double width = metrics.horizontalAdvance(value);
    double x = rect.center().x() - width / 2;
    if (align & Qt::AlignLeft)
        x = rect.left();
    else if (align & Qt::AlignRight)
        x = rect.right() - width;
    double y = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    if (align & Qt::AlignTop)
        y = rect.top() + metrics.ascent();
    else if (align & Qt::AlignBottom)
        y = rect.bottom() - metrics.descent();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (shadow.alpha() > 0)
        p.fillPath(path.translated(x + 1.2, y + 1.2), shadow);
    p.fillPath(path.translated(x, y), color);
    p.restore();
}

static QPolygonF star(const QPointF& c, double outer, double inner, int points, double rotation = 0)
{
    QPolygonF poly;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = rotation + M_PI * i / points;
        const double r = (i % 2 == 0) ? outer : inner;
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return poly;
}

void starPattern(QPainter& p, const QRectF& area, double cell, const QColor& line, double width)
{
    p.save();
    p.setClipRect(area);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(line, width));
    p.setBrush(Qt::NoBrush);
    const double r = cell * 0.42;
    for (double y = area.top() - cell; y < area.bottom() + cell; y += cell) {
        for (double x = area.left() - cell; x < area.right() + cell; x += cell) {
            const QPointF c(x, y);
            p.drawPolygon(star(c, r, r * 0.72, 8, M_PI / 8));
            // Small diamonds between the stars tie the pattern together.
            const QPointF d(x + cell / 2, y + cell / 2);
            p.drawPolygon(QPolygonF() << QPointF(d.x(), d.y() - r * 0.45) << QPointF(d.x() + r * 0.45, d.y())
                                      << QPointF(d.x(), d.y() + r * 0.45) << QPointF(d.x() - r * 0.45, d.y()));
        }
    }
    p.restore();
}

void ground(QPainter& p, const QRect& area, const QColor& light, const QColor& dark, const QColor& pattern)
{
    QRadialGradient g(area.center(), std::max(area.width(), area.height()) * 0.75);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.fillRect(area, g);
    starPattern(p, area, 56, pattern, 1.0);
}

void pageBorder(QPainter& p, const QRect& page)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const int band = 12;
    QPainterPath frame;
    frame.addRect(page);
    frame.addRect(page.adjusted(band, band, -band, -band));
    p.fillPath(frame, kTeal);
    // Turquoise beads along the band.
    p.setPen(Qt::NoPen);
    p.setBrush(kTurquoise);
    for (int x = page.left() + 20; x < page.right() - 10; x += 24) {
        p.drawEllipse(QPointF(x, page.top() + band / 2.0), 2.6, 2.6);
        p.drawEllipse(QPointF(x, page.bottom() - band / 2.0 + 1), 2.6, 2.6);
    }
    for (int y = page.top() + 20; y < page.bottom() - 10; y += 24) {
        p.drawEllipse(QPointF(page.left() + band / 2.0, y), 2.6, 2.6);
        p.drawEllipse(QPointF(page.right() - band / 2.0 + 1, y), 2.6, 2.6);
    }
    p.setPen(QPen(kGold, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(page).adjusted(band + 1.5, band + 1.5, -band - 1.5, -band - 1.5));
    p.setPen(QPen(kGold.darker(130), 1));
    p.drawRect(QRectF(page).adjusted(band + 5.5, band + 5.5, -band - 5.5, -band - 5.5));
    // Corner rosettes.
    for (const QPointF& c : {QPointF(page.left() + 16, page.top() + 16), QPointF(page.right() - 15, page.top() + 16),
             QPointF(page.left() + 16, page.bottom() - 15), QPointF(page.right() - 15, page.bottom() - 15)})
        rosette(p, c, 13, 8, kGold, kDeepTeal);
    p.restore();
}

void controlBed(QPainter& p, const QRect& rect, const QMargins& margins, const QColor& inside)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = QRectF(rect.marginsAdded(margins));
    // Soft shadow below and right.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(outer.translated(3, 3), 6, 6);
    QLinearGradient g(outer.topLeft(), outer.bottomLeft());
    g.setColorAt(0, kTeal.lighter(115));
    g.setColorAt(1, kDeepTeal);
    p.setBrush(g);
    p.setPen(QPen(kGold, 1.5));
    p.drawRoundedRect(outer, 6, 6);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.setBrush(inside);
    p.drawRect(rect.adjusted(-1, -1, 0, 0));
    p.restore();
}

void plaque(QPainter& p, const QRect& rect, const QString& caption, const QColor& face)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, face.lighter(140));
    g.setColorAt(0.5, face);
    g.setColorAt(1, face.darker(140));
    p.setBrush(g);
    p.setPen(QPen(kGold, 1));
    p.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), rect.height() / 2.5, rect.height() / 2.5);
    const int px = std::max(9, int(rect.height() * 0.62));
    text(p, QRectF(rect).adjusted(2, -2, -2, 1), caption, font(Face::Sans, px, true), Qt::white,
        Qt::AlignCenter, QColor(0, 0, 0, 120));
    p.restore();
}

void cartouche(QPainter& p, const QRectF& rect, const QString& title, int pixelSize)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double tip = rect.height() / 2;
    QPainterPath shape;
    shape.moveTo(rect.left(), rect.center().y());
    shape.quadTo(rect.left() + tip * 0.4, rect.top(), rect.left() + tip, rect.top());
    shape.lineTo(rect.right() - tip, rect.top());
    shape.quadTo(rect.right() - tip * 0.4, rect.top(), rect.right(), rect.center().y());
    shape.quadTo(rect.right() - tip * 0.4, rect.bottom(), rect.right() - tip, rect.bottom());
    shape.lineTo(rect.left() + tip, rect.bottom());
    shape.quadTo(rect.left() + tip * 0.4, rect.bottom(), rect.left(), rect.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(shape.translated(3, 3));
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, kTeal.lighter(125));
    g.setColorAt(1, kDeepTeal);
    p.setBrush(g);
    p.setPen(QPen(kGold, 2));
    p.drawPath(shape);
    p.setPen(QPen(kGold.lighter(120), 0.8));
    p.setBrush(Qt::NoBrush);
    QTransform inset;
    inset.translate(rect.center().x(), rect.center().y());
    inset.scale(1 - 8 / rect.width(), 1 - 8 / rect.height());
    inset.translate(-rect.center().x(), -rect.center().y());
    p.drawPath(inset.map(shape));
    text(p, rect.adjusted(tip, -2, -tip, 0), title, font(Face::Naskh, pixelSize, true), kCream,
        Qt::AlignCenter, QColor(0, 0, 0, 150));
    p.restore();
}

void returnSymbol(QPainter& p, const QRect& rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect).adjusted(1, 1, -1, -1);
    QRadialGradient g(r.center() - QPointF(4, 4), r.width() * 0.7);
    g.setColorAt(0, kTurquoise.lighter(130));
    g.setColorAt(1, kTeal.darker(110));
    p.setBrush(g);
    p.setPen(QPen(kGold, 1.5));
    p.drawEllipse(r);
    // A curved arrow turning back to the right: the way home reads right to left.
    const QPointF c = r.center();
    const double rad = r.width() * 0.26;
    QPainterPath arc;
    arc.arcMoveTo(QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad), 200);
    arc.arcTo(QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad), 200, -250);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
    const QPointF tipAt = arc.currentPosition();
    QPolygonF head;
    head << tipAt + QPointF(-1.5, -4.5) << tipAt + QPointF(4.5, 0.5) << tipAt + QPointF(-2.5, 3.5);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
    p.restore();
}

void rosette(QPainter& p, const QPointF& centre, double radius, int petals, const QColor& fill, const QColor& line)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(line, std::max(0.8, radius / 14)));
    p.setBrush(fill);
    for (int i = 0; i < petals; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(360.0 * i / petals);
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.cubicTo(radius * 0.35, -radius * 0.35, radius * 0.8, -radius * 0.2, radius, 0);
        petal.cubicTo(radius * 0.8, radius * 0.2, radius * 0.35, radius * 0.35, 0, 0);
        p.drawPath(petal);
        p.restore();
    }
    p.setBrush(line);
    p.drawEllipse(centre, radius * 0.22, radius * 0.22);
    p.restore();
}

}
