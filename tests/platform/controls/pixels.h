#pragma once

#include <QImage>
#include <QRect>
#include <QSet>
#include <QWidget>

// What a widget shows on screen, children included, in its own coordinates.
inline QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QSet<QRgb> coloursIn(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

inline QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}
