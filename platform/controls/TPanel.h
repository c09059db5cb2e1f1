#pragma once

#include "TControl.h"

// A plain container filled with its colour, with an optional one-pixel bevel
// at its outer edge.
class TPanel : public TControl<QWidget> {
public:
    explicit TPanel(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void setColor(TColor color);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut bevel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = clBtnFace;
    TBevelCut bevelOuter_ = bvRaised;
};
