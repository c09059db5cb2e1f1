#pragma once

#include <QByteArray>
#include <QImage>

// A decoded or decodable picture of one format. Its size is known once it is
// loaded; its pixels may be decoded only when first asked for (a JPEG), so
// image() can fail with the decoder's error.
class TGraphic {
public:
    virtual ~TGraphic() = default;

    // Replaces the contents with the picture held in a whole file's bytes.
    // Raises EInvalidGraphic with the decoder's message when the data is not
    // a picture of this format.
    virtual void loadFromBytes(const QByteArray& bytes) = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }

    // The pixels, opaque, in QImage::Format_RGB32. Decoded on first use;
    // raises EInvalidGraphic when the data is damaged.
    virtual const QImage& image() const = 0;
    // Whether image() has its pixels ready, so it can no longer fail.
    virtual bool decoded() const { return true; }
};

// Pictures larger than this are refused at load: a small file must not make
// us allocate gigabytes (a 64-megapixel picture already takes 256 MB).
constexpr qint64 kMaxPicturePixels = qint64(64) * 1024 * 1024;
