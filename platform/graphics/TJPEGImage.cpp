#include "TJPEGImage.h"

#include "app/exceptions.h"
#include "jpeg_errors.h"

#include <jerror.h>

namespace {

[[noreturn]] void fail(int code)
{
    throw EInvalidGraphic(QStringLiteral("JPEG error #%1").arg(code));
}

// Reads the data's header and hands the decompressor to work (which must keep
// no objects with destructors: a failure jumps out of it). Returns 0 or
// libjpeg's message code.
template <class Work>
int withHeaderRead(const uchar* data, size_t size, Work work, int* warning = nullptr)
{
    jpeg_decompress_struct cinfo;
    JpegErrorJump err;
    cinfo.err = catchJpegErrors(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return err.code();
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    work(cinfo);
    jpeg_destroy_decompress(&cinfo);
    if (warning)
        *warning = err.firstWarning;
    return 0;
}

int readHeader(const uchar* data, size_t size, int* width, int* height)
{
    return withHeaderRead(data, size, [&](jpeg_decompress_struct& cinfo) {
        *width = int(cinfo.image_width);
        *height = int(cinfo.image_height);
    });
}

// Adobe writes CMYK inverted (the APP14 marker says so); others plainly.
inline QRgb fromCmyk(int c, int m, int y, int k, bool inverted)
{
    if (!inverted) {
        c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
    }
    return qRgb(c * k / 255, m * k / 255, y * k / 255);
}

// Decodes into pixels (width x height, 32-bit 0xffRRGGBB words, stride bytes
// per row). Returns 0 or libjpeg's message code; the first warning's code
// goes to *warning.
int decode(const uchar* data, size_t size, uchar* pixels, qsizetype stride, int height, int* warning)
{
    return withHeaderRead(data, size, [&](jpeg_decompress_struct& cinfo) {
        const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
        // libjpeg-turbo writes 0xffRRGGBB words directly in the picture's memory.
        cinfo.out_color_space = cmyk ? JCS_CMYK : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB);
        jpeg_start_decompress(&cinfo);
        JSAMPARRAY cmykRow = nullptr;
        if (cmyk)
            cmykRow = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, cinfo.output_width * 4, 1);
        const bool inverted = cinfo.saw_Adobe_marker;
        while (cinfo.output_scanline < cinfo.output_height && int(cinfo.output_scanline) < height) {
            uchar* line = pixels + stride * cinfo.output_scanline;
            if (!cmyk) {
                JSAMPROW rows[1] = {line};
                jpeg_read_scanlines(&cinfo, rows, 1);
                continue;
            }
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            QRgb* out = reinterpret_cast<QRgb*>(line);
            const JSAMPLE* in = cmykRow[0];
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x, in += 4)
                out[x] = fromCmyk(in[0], in[1], in[2], in[3], inverted);
        }
        jpeg_finish_decompress(&cinfo);
    }, warning);
}

}

void TJPEGImage::loadFromBytes(const QByteArray& bytes)
{
    int width = 0, height = 0;
    if (const int code = readHeader(reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size()), &width, &height))
        fail(code);
    // libjpeg itself allows 65500 x 65500; a few hundred bytes could then
    // ask for 16 GB at the first draw. Refuse such a picture as too big.
    if (qint64(width) * height > kMaxPicturePixels)
        fail(JERR_IMAGE_TOO_BIG);
    data_ = bytes;
    width_ = width;
    height_ = height;
    image_ = QImage();
    warning_ = 0;
}

const QImage& TJPEGImage::image() const
{
    if (!image_.isNull() || width_ <= 0 || height_ <= 0)
        return image_;
    QImage decoded(width_, height_, QImage::Format_RGB32);
    if (decoded.isNull())
        fail(JERR_OUT_OF_MEMORY);
    if (const int code = decode(reinterpret_cast<const uchar*>(data_.constData()), size_t(data_.size()), decoded.bits(), decoded.bytesPerLine(), height_, &warning_))
        fail(code);
    image_ = std::move(decoded);
    return image_;
}
