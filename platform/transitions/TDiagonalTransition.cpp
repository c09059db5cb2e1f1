#include "TDiagonalTransition.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {
// The soft edge is an eighth of the diagonal's length...
constexpr int kSoftShare = 8;
// ... painted as this many bands of rising opacity: smooth to the eye at a
// few pixels each, and cheap beside a per-pixel blend.
constexpr int kSoftSteps = 16;
// Height of the strips that make up a repainted band: fewer, wider strips
// mean fewer rectangles to flush but more pixels.
constexpr int kStripHeight = 16;
}

TDiagonalTransition::TDiagonalTransition(TTransitionList* list)
    : TTransitionEffect(list)
{
}

void TDiagonalTransition::setStyle(int style)
{
    style_ = std::clamp(style, 0, kStyles);
}

void TDiagonalTransition::setSubStyle(int subStyle)
{
    subStyle_ = std::clamp(subStyle, 0, kSubStyles);
}

void TDiagonalTransition::startRun(const QSize& size)
{
    const int style = style_ != 0 ? style_ : 1 + int(random_.bounded(kStyles));
    const int corner = subStyle_ != 0 ? subStyle_ : 1 + int(random_.bounded(kSubStyles));
    soft_ = style == 2;
    flipX_ = corner == 2 || corner == 3;
    flipY_ = corner == 3 || corner == 4;
    width_ = size.width();
    height_ = size.height();
    softWidth_ = soft_ ? std::max(8, (width_ + height_) / kSoftShare) : 0;
}

double TDiagonalTransition::edgeAt(qreal progress) const
{
    // From where the band's trailing side meets the corner to where it has
    // passed the opposite one.
    return progress * (width_ + height_ + softWidth_);
}

QPolygonF TDiagonalTransition::band(double from, double to) const
{
    // The points with from <= u + v < to; beyond the rectangle it does no harm.
    from = std::max(from, 0.0);
    const QPolygonF corner{QPointF(from, 0), QPointF(to, 0), QPointF(0, to), QPointF(0, from)};
    QPolygonF shape;
    for (const QPointF& p : corner)
        shape << QPointF(flipX_ ? width_ - p.x() : p.x(), flipY_ ? height_ - p.y() : p.y());
    return shape;
}

QRegion TDiagonalTransition::bandRegion(double from, double to) const
{
    // Stacked rectangles covering the band, each a pixel wider on either side
    // than the band at its rows.
    QRegion region;
    for (int v0 = 0; v0 < height_; v0 += kStripHeight) {
        const int v1 = std::min(v0 + kStripHeight, height_);
        const int u0 = std::max(0, int(std::floor(from)) - v1 - 1);
        const int u1 = std::min(width_, int(std::ceil(to)) - v0 + 1);
        if (u0 >= u1)
            continue;
        const int x = flipX_ ? width_ - u1 : u0;
        const int y = flipY_ ? height_ - v1 : v0;
        region += QRect(x, y, u1 - u0, v1 - v0);
    }
    return region;
}

QRegion TDiagonalTransition::changed(qreal from, qreal to) const
{
    return bandRegion(edgeAt(from) - softWidth_, edgeAt(to));
}

void TDiagonalTransition::paintFrame(QPainter& painter, const QPixmap& oldLook, const QPixmap& newLook,
                                     qreal progress) const
{
    painter.drawPixmap(0, 0, oldLook);
    const double edge = edgeAt(progress);
    // Pixels belong to a shape by their centres, so the last frame covers
    // every one of them with the new look alone.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(newLook));
    const double solid = edge - softWidth_;
    if (solid > 0)
        painter.drawPolygon(band(-1, solid));
    if (!soft_)
        return;
    const double step = softWidth_ / kSoftSteps;
    for (int k = 0; k < kSoftSteps; ++k) {
        const double from = solid + k * step;
        if (from >= width_ + height_)
            break;
        if (from + step <= 0)
            continue;
        painter.setOpacity(1.0 - (k + 0.5) / kSoftSteps);
        painter.drawPolygon(band(from, from + step));
    }
}
