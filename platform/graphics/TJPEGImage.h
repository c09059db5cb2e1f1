#pragma once

#include "TGraphic.h"

// A JPEG picture decoded with libjpeg. Loading reads and checks the header
// only; the pixels are decoded when the picture is first drawn, so damage in
// the compressed data past a sound header shows then. Every failure is
// EInvalidGraphic("JPEG error #<n>"), n being libjpeg's message code.
// Warnings (corrupt data that libjpeg repairs) are ignored.
class TJPEGImage : public TGraphic {
public:
    void loadFromBytes(const QByteArray& bytes) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const QImage& image() const override;

    bool decoded() const override { return !image_.isNull(); }
    // After decoding: libjpeg's code of the first damage it repaired (data
    // cut short, corrupt data), 0 when none. The picture shows all the same.
    int warningCode() const { return warning_; }

private:
    QByteArray data_;
    int width_ = 0;
    int height_ = 0;
    mutable QImage image_;
    mutable int warning_ = 0;
};
