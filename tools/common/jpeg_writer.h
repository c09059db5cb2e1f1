#pragma once

#include <QByteArray>
#include <QImage>

// JPEG files written through libjpeg, so that the form of each file
// (progressive or baseline, sampling, quality) is exactly what we ask for.
struct JpegOptions {
    int quality = 88;
    bool progressive = false;
    bool subsampleChroma = true; // 4:2:0; false keeps full colour resolution
};

QByteArray encodeJpeg(const QImage& image, const JpegOptions& options = {});
