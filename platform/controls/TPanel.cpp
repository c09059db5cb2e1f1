#include "TPanel.h"

#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

TPanel::TPanel(QWidget* parent)
    : TControl<QWidget>(parent)
{
    setAutoFillBackground(true);
    setPaletteColor(*this, QPalette::Window, color_);
}

void TPanel::setColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    setPaletteColor(*this, QPalette::Window, color_);
}

void TPanel::setBevelOuter(TBevelCut bevel)
{
    if (bevel == bevelOuter_)
        return;
    bevelOuter_ = bevel;
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    if (bevelOuter_ == bvNone)
        return;
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), bevelOuter_ == bvLowered, 1);
}
