// Any bytes: loading reads the header, drawing decodes; each either succeeds
// or raises EInvalidGraphic, and a drawn picture has the header's size.
#include "app/exceptions.h"
#include "graphics/TJPEGImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TJPEGImage jpeg;
    try {
        jpeg.loadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        if (jpeg.image().size() != QSize(jpeg.Width(), jpeg.Height()))
            __builtin_trap();
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
