#pragma once

#include "TControl.h"
#include "bevels.h"

// A plain container filled with its colour, with an optional one-pixel bevel
// at its outer edge.
class TPanel : public TControl<QWidget> {
public:
    explicit TPanel(QWidget* parent = nullptr);

    using TControl<QWidget>::Color;
    using TControl<QWidget>::setColor;
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut bevel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelCut bevelOuter_ = bvRaised;
};
