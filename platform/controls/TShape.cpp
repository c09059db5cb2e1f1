#include "TShape.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {
// A cosmetic dotted pen of the Windows kind: three pixels on, three off.
const QList<qreal> kDotPattern{3, 3};
}

TShape::TShape(QWidget* parent)
    : TControl<QWidget>(parent)
{
}

void TShape::setShape(TShapeType shape)
{
    if (shape == shape_)
        return;
    shape_ = shape;
    update();
}

void TShape::setPenColor(TColor color)
{
    if (color == penColor_)
        return;
    penColor_ = color;
    update();
}

void TShape::setPenStyle(TPenStyle style)
{
    if (style == penStyle_)
        return;
    penStyle_ = style;
    update();
}

void TShape::setBrushColor(TColor color)
{
    if (color == brushColor_)
        return;
    brushColor_ = color;
    update();
}

void TShape::setBrushStyle(TBrushStyle style)
{
    if (style == brushStyle_)
        return;
    brushStyle_ = style;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);

    QPen pen(toQColor(penColor_), 0);
    pen.setCapStyle(Qt::FlatCap);
    if (penStyle_ == psDot)
        pen.setDashPattern(kDotPattern);
    painter.setPen(penStyle_ == psClear ? QPen(Qt::NoPen) : pen);

    switch (brushStyle_) {
    case bsSolid:
        painter.setBrush(toQColor(brushColor_));
        break;
    case bsClear:
        painter.setBrush(Qt::NoBrush);
        break;
    case bsDiagCross:
        painter.setBrush(QBrush(toQColor(brushColor_), Qt::DiagCrossPattern));
        // The hatch lines up with the parent's grid, not with the shape, so a
        // moved shape cuts the same pattern out of the parent.
        painter.setBrushOrigin(-pos());
        break;
    }

    // The outline runs along the outermost pixels of the bounds.
    const QRect outline(0, 0, width() - 1, height() - 1);
    if (shape_ == stRoundRect) {
        // The corner ellipse measures a quarter of the shorter side.
        const int corner = std::min(width(), height()) / 4;
        painter.drawRoundedRect(outline, corner / 2.0, corner / 2.0, Qt::AbsoluteSize);
    } else {
        painter.drawRect(outline);
    }
}
