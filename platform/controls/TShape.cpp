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
    setGraphicControl();
}

void TShape::setShape(TShapeType shape)
{
    changeProperty(shape_, shape);
}

void TShape::setPenColor(TColor color)
{
    changeProperty(penColor_, color);
}

void TShape::setPenStyle(TPenStyle style)
{
    changeProperty(penStyle_, style);
}

void TShape::setBrushColor(TColor color)
{
    changeProperty(brushColor_, color);
}

void TShape::setBrushStyle(TBrushStyle style)
{
    changeProperty(brushStyle_, style);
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
        // On a scaled display the hatch is drawn larger with the shape,
        // rather than finer in device pixels.
        painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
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
