#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdlib>

// Pixel measures for windows drawn twice as large: each layout pixel is a
// 2 x 2 block of device pixels.
namespace ScaledPixels {

// The share of the blocks of a layout area whose four device pixels are not
// all alike: 0 for anything drawn at layout resolution and then enlarged by
// repeating its pixels; more where pictures are smoothed and text drawn fine.
inline double mixedBlocks(const QImage& device, const QRect& layout)
{
    int mixed = 0;
    for (int y = layout.top(); y <= layout.bottom(); ++y) {
        for (int x = layout.left(); x <= layout.right(); ++x) {
            const QRgb p = device.pixel(2 * x, 2 * y);
            mixed += device.pixel(2 * x + 1, 2 * y) != p || device.pixel(2 * x, 2 * y + 1) != p
                || device.pixel(2 * x + 1, 2 * y + 1) != p;
        }
    }
    return double(mixed) / (layout.width() * layout.height());
}

// The mean difference per colour channel between the device pixels of a
// layout area and a reference picture of the same area at device size.
inline double meanDifference(const QImage& device, const QRect& layout, const QImage& reference)
{
    long long sum = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb a = device.pixel(2 * layout.left() + x, 2 * layout.top() + y);
            const QRgb b = reference.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    return double(sum) / (3.0 * reference.width() * reference.height());
}

// The part of a picture shown in a layout area, enlarged twice, smoothly
// and by repeating pixels.
inline QImage smoothTwice(const QImage& picture, const QRect& part)
{
    return picture.copy(part).scaled(part.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
inline QImage blockyTwice(const QImage& picture, const QRect& part)
{
    return picture.copy(part).scaled(part.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}
