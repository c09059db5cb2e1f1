#include "TPanel.h"

#include "frames.h"

#include <QPainter>

TPanel::TPanel(QWidget* parent)
    : TControl<QWidget>(parent)
{
    setAutoFillBackground(true);
    setColorRole(QPalette::Window);
}

void TPanel::setBevelOuter(TBevelCut bevel)
{
    changeProperty(bevelOuter_, bevel);
}

void TPanel::paintEvent(QPaintEvent*)
{
    if (bevelOuter_ == bvNone)
        return;
    QPainter painter(this);
    Frames::shadePanel(painter, rect(), palette(), bevelOuter_ == bvLowered);
}
