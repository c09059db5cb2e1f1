#pragma once

#include "TControl.h"

enum TShapeType { stRectangle, stRoundRect };
enum TPenStyle { psSolid, psDot, psClear };
enum TBrushStyle { bsSolid, bsClear, bsDiagCross };

// A rectangle or rounded rectangle filling the control's bounds, outlined with
// a one-pixel pen and filled with a brush. A hatched brush and a dotted pen
// leave their gaps unpainted, so whatever lies beneath shows through.
class TShape : public TControl<QWidget> {
public:
    explicit TShape(QWidget* parent = nullptr);

    TShapeType Shape() const { return shape_; }
    void setShape(TShapeType shape);

    TColor PenColor() const { return penColor_; }
    void setPenColor(TColor color);
    TPenStyle PenStyle() const { return penStyle_; }
    void setPenStyle(TPenStyle style);

    TColor BrushColor() const { return brushColor_; }
    void setBrushColor(TColor color);
    TBrushStyle BrushStyle() const { return brushStyle_; }
    void setBrushStyle(TBrushStyle style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TShapeType shape_ = stRectangle;
    TColor penColor_ = clBlack;
    TPenStyle penStyle_ = psSolid;
    TColor brushColor_ = clWhite;
    TBrushStyle brushStyle_ = bsSolid;
};
