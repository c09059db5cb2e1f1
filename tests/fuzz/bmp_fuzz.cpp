// Any bytes: the bitmap decoder returns a picture or raises EInvalidGraphic.
#include "app/exceptions.h"
#include "graphics/bmp_decoder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const QImage image = decodeWindowsBitmap(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
        if (image.isNull() || image.format() != QImage::Format_RGB32)
            __builtin_trap();
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
