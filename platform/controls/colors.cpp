#include "colors.h"

#include <QWidget>

QColor toQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor fromQColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void setPaletteColor(QWidget& widget, QPalette::ColorRole role, TColor color)
{
    QPalette p = widget.palette();
    p.setColor(role, toQColor(color));
    widget.setPalette(p);
}
