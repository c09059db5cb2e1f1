/*
 * A Windows bitmap graphic holds its fully decoded image, so image() cannot fail and decoded() is
 * always true.
 */
#pragma once

#include "TGraphic.h"

// A Windows bitmap, decoded completely when loaded.
class TBitmap : public TGraphic {
public:
    void loadFromBytes(const QByteArray& bytes) override;
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    const QImage& image() const override { return image_; }

private:
    // Stays null until a load succeeds, so Width() and Height() return 0 and Empty() is true.
    QImage image_;
};
