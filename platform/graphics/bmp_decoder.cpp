/*
 * Decodes a BMP file held in memory into an opaque RGB32 QImage. Every read goes through Bytes, so
 * reading past the end throws instead of touching memory outside the data. The header is parsed
 * and validated first, then the colour masks and the palette, then the pixel data is checked for
 * size. Each row is then decoded either from run-length data or from fixed-stride rows, and
 * bottom-up storage is flipped into the image's top-down order. Every failure throws the same
 * EInvalidGraphic message.
 */
#include "bmp_decoder.h"

#include "app/exceptions.h"
#include "TGraphic.h"

#include <QFile>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void invalid()
{
    throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
}

enum Compression : quint32 { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

constexpr qsizetype kFileHeaderSize = 14;
constexpr quint32 kCoreHeaderSize = 12;

// Bounds-checked little-endian reads: every read past the end is an invalid file.
class Bytes {
public:
    // Keeps a pointer into the caller's data without owning it, so the view must outlive every
    // Bytes built on it.
    explicit Bytes(QByteArrayView d) : p_(reinterpret_cast<const uchar*>(d.data())), size_(d.size()) {}
    qsizetype size() const { return size_; }
    const uchar* at(qsizetype offset, qsizetype count) const
    {
        // The check compares count with size_ - offset instead of computing offset + count, so
        // huge values cannot overflow and pass.
        if (offset < 0 || count < 0 || offset > size_ || count > size_ - offset)
            invalid();
        return p_ + offset;
    }
    quint16 u16(qsizetype o) const { const uchar* b = at(o, 2); return quint16(b[0] | b[1] << 8); }
    quint32 u32(qsizetype o) const { const uchar* b = at(o, 4); return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24; }
    qint32 i32(qsizetype o) const { return qint32(u32(o)); }

private:
    const uchar* p_;
    qsizetype size_;
};

// One colour channel of a BI_BITFIELDS pixel, scaled to 0..255.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint32 max = 0;

    static Channel of(quint32 mask)
    {
        Channel c;
        if (mask == 0) // no channel: paletted pixels
            return c;
        c.mask = mask;
        // For example, mask 0x03E0 gives shift 5 and max 31.
        c.shift = std::countr_zero(mask);
        c.max = mask >> c.shift;
        return c;
    }
    uint value(quint32 pixel) const
    {
        const quint64 v = (pixel & mask) >> shift;
        // Rounds to the nearest value. With max 31, a field of 16 gives (4080 + 15) / 31 = 132. A
        // zero mask is never scaled, because readMasks rejects it.
        return uint((v * 255 + max / 2) / max);
    }
};

bool contiguous(quint32 mask)
{
    if (mask == 0)
        return false;
    const quint32 m = mask >> std::countr_zero(mask);
    // After shifting, the bits are contiguous only if they form a run of ones. 0x03E0 becomes
    // 0x1F, and 0x1F & 0x20 = 0, so it passes. 0x5 fails, because 5 & 6 = 4.
    return (m & (m + 1)) == 0;
}

struct Header {
    qint64 width = 0;
    qint64 height = 0;  // rows, always positive
    bool topDown = false;
    int bitCount = 0;
    quint32 compression = BI_RGB;
    quint32 sizeImage = 0;
    quint32 colorsUsed = 0;
    quint32 masks[3] = {};
    bool core = false;
    quint32 headerSize = 0;
};

Header readHeader(const Bytes& b)
{
    Header h;
    h.headerSize = b.u32(kFileHeaderSize);
    const qsizetype o = kFileHeaderSize;
    // Requires the whole declared header to lie inside the file before any of its fields are read.
    b.at(o, h.headerSize);
    if (h.headerSize == kCoreHeaderSize) {
        h.core = true;
        // The core header stores unsigned 16-bit sizes with no sign for row order, so it is always
        // bottom-up.
        h.width = b.u16(o + 4);
        h.height = b.u16(o + 6);
        if (b.u16(o + 8) != 1)
            invalid();
        h.bitCount = b.u16(o + 10);
        if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24)
            invalid();
        return h;
    }
    // Info header and its later versions (V2 52, V3 56, V4 108, V5 124), and
    // OS/2 2.x (64), whose first 40 bytes read the same.
    switch (h.headerSize) {
    case 40: case 52: case 56: case 64: case 108: case 124: break;
    default: invalid();
    }
    h.width = b.i32(o + 4);
    const qint32 height = b.i32(o + 8);
    if (b.u16(o + 12) != 1)
        invalid();
    h.bitCount = b.u16(o + 14);
    h.compression = b.u32(o + 16);
    h.sizeImage = b.u32(o + 20);
    h.colorsUsed = b.u32(o + 32);
    // The INT32_MIN height is refused because negating it would overflow.
    if (h.width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min())
        invalid();
    h.topDown = height < 0;
    h.height = h.topDown ? -qint64(height) : height;

    switch (h.compression) {
    case BI_RGB:
        if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 16 && h.bitCount != 24 && h.bitCount != 32)
            invalid();
        break;
    case BI_RLE8:
    case BI_RLE4:
        // Run-length data is always stored bottom-up; OS/2 headers give
        // codes 3 and 4 other meanings, which Windows does not read.
        if (h.bitCount != (h.compression == BI_RLE8 ? 8 : 4) || h.topDown)
            invalid();
        break;
    case BI_BITFIELDS:
        // OS/2 2.x headers (64 bytes) are refused with bitfields.
        if ((h.bitCount != 16 && h.bitCount != 32) || h.headerSize == 64)
            invalid();
        break;
    default:
        invalid();
    }
    return h;
}

void readMasks(const Bytes& b, Header& h)
{
    if (h.compression == BI_BITFIELDS) {
        // V2 and later carry the masks inside the header; the plain info
        // header has them right after it.
        const qsizetype at = kFileHeaderSize + 40;
        for (int i = 0; i < 3; ++i)
            h.masks[i] = b.u32(at + 4 * i);
    } else if (h.bitCount == 16) {
        h.masks[0] = 0x7C00; h.masks[1] = 0x03E0; h.masks[2] = 0x001F;
    } else if (h.bitCount == 32) {
        h.masks[0] = 0xFF0000; h.masks[1] = 0x00FF00; h.masks[2] = 0x0000FF;
    } else {
        return;
    }
    // A 16-bit pixel only has its low 16 bits, so a 16-bit mask reaching above them is refused.
    const quint32 limit = h.bitCount == 32 ? 0xFFFFFFFFu : 0xFFFFu;
    for (int i = 0; i < 3; ++i) {
        if (!contiguous(h.masks[i]) || (h.masks[i] & ~limit))
            invalid();
        for (int j = i + 1; j < 3; ++j)
            if (h.masks[i] & h.masks[j])
                invalid();
    }
}

// Palette indices decoded from run-length data, one byte per pixel, rows
// bottom-up as stored. Pixels the data skips stay 0.
std::vector<uchar> decodeRle(const uchar* p, qsizetype size, const Header& h)
{
    const qint64 w = h.width;
    const qint64 rows = h.height;
    // The allocation is bounded, because decodeWindowsBitmap checks width times height against
    // kMaxPicturePixels before calling here.
    std::vector<uchar> out(size_t(w * rows), 0);
    const bool four = h.compression == BI_RLE4;
    qint64 x = 0, y = 0;
    qsizetype i = 0;
    // put does not check bounds itself. Each caller checks y < rows and x + count <= w first.
    auto put = [&](uchar index) { out[size_t(y * w + x)] = index; ++x; };
    // A lone trailing byte is ignored, and data that ends without an end-of-bitmap code simply
    // stops decoding.
    while (i + 1 < size) {
        const uchar n = p[i], c = p[i + 1];
        i += 2;
        if (n > 0) {
            if (y >= rows || x + n > w)
                invalid();
            for (int k = 0; k < n; ++k)
                put(four ? ((k & 1) ? (c & 0x0F) : (c >> 4)) : c);
            continue;
        }
        if (c == 0) { // end of line
            x = 0;
            ++y;
        } else if (c == 1) { // end of bitmap
            break;
        } else if (c == 2) { // delta
            if (i + 1 >= size)
                invalid();
            x += p[i];
            y += p[i + 1];
            i += 2;
            // A delta may land exactly on x == w or y == rows. The next run's checks refuse any
            // pixel written there.
            if (x > w || y > rows)
                invalid();
        } else { // absolute run of c pixels, padded to a 16-bit boundary
            const qsizetype bytes = four ? (c + 1) / 2 : c;
            if (y >= rows || x + c > w || bytes > size - i)
                invalid();
            for (int k = 0; k < c; ++k)
                put(four ? ((k & 1) ? (p[i + k / 2] & 0x0F) : (p[i + k / 2] >> 4)) : p[i + k]);
            // Rounds up to an even byte count: 5 four-bit pixels take 3 bytes and advance by 4.
            i += (bytes + 1) & ~qsizetype(1);
        }
    }
    return out;
}

}

QImage decodeWindowsBitmap(QByteArrayView data)
{
    const Bytes b(data);
    // Requires the two-byte BM signature plus room for the header-size field, which readHeader
    // reads first.
    if (b.size() < kFileHeaderSize + 4 || b.at(0, 2)[0] != 'B' || b.at(0, 2)[1] != 'M')
        invalid();
    // A size field smaller than the file is common (OS/2 writers put the
    // header size there); a larger one means the file was cut short.
    if (b.u32(2) > quint64(b.size()))
        invalid();
    const quint32 offBits = b.u32(10);

    Header h = readHeader(b);
    // Both factors are at most 2^31, so the product fits in 64 bits. The check runs before any
    // buffer is allocated.
    if (h.width * h.height > kMaxPicturePixels)
        invalid();
    readMasks(b, h);
    // Also makes offBits at least the palette start for core headers, so the subtraction there is
    // never negative.
    if (offBits < kFileHeaderSize + h.headerSize || offBits > quint64(b.size()))
        invalid();

    // Palette: after the header (and after the masks of a plain info header).
    QList<QRgb> palette;
    if (h.bitCount <= 8) {
        const qsizetype start = kFileHeaderSize + h.headerSize + (h.headerSize == 40 && h.compression == BI_BITFIELDS ? 12 : 0);
        const qsizetype entrySize = h.core ? 3 : 4;
        // full is the number of entries the bit depth can address: 2, 16 or 256.
        const qint64 full = qint64(1) << h.bitCount;
        qint64 count;
        if (h.core) {
            // The core header has no count: as many as lie before the pixels.
            count = std::min<qint64>(full, (qint64(offBits) - start) / entrySize);
        } else {
            const qint64 declared = h.colorsUsed ? qint64(h.colorsUsed) : full;
            // The declared count must fit before the pixels, but only the first full entries are
            // kept.
            if (start + declared * entrySize > offBits)
                invalid();
            count = std::min(declared, full);
        }
        const uchar* pal = b.at(start, count * entrySize);
        for (qint64 k = 0; k < count; ++k)
            palette.append(qRgb(pal[k * entrySize + 2], pal[k * entrySize + 1], pal[k * entrySize]));
    }

    const qsizetype dataSize = b.size() - offBits;
    // A sizeImage of 0 passes. This is the usual value for BI_RGB.
    if (h.sizeImage > quint64(dataSize))
        invalid();
    const uchar* bits = b.at(offBits, dataSize);

    QImage image(int(h.width), int(h.height), QImage::Format_RGB32);
    if (image.isNull())
        invalid();
    const int w = int(h.width);
    const int rows = int(h.height);
    auto row = [&](qint64 storedRow) {
        // Stored row 0 of a bottom-up file becomes the last image row.
        return reinterpret_cast<QRgb*>(image.scanLine(int(h.topDown ? storedRow : rows - 1 - storedRow)));
    };
    auto colour = [&](uint index) {
        // An index beyond the palette throws. For example, a 1-bit file with colorsUsed 1 that
        // uses index 1.
        if (index >= uint(palette.size()))
            invalid();
        return palette[index];
    };

    if (h.compression == BI_RLE8 || h.compression == BI_RLE4) {
        const std::vector<uchar> indices = decodeRle(bits, dataSize, h);
        // A core file with no room for palette entries ends up here.
        if (palette.isEmpty())
            invalid();
        for (int y = 0; y < rows; ++y) {
            QRgb* line = row(y);
            const uchar* src = indices.data() + size_t(y) * w;
            for (int x = 0; x < w; ++x)
                line[x] = colour(src[x]);
        }
        return image;
    }

    // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 = 3 words, which is 12
    // bytes.
    const qint64 stride = ((h.width * h.bitCount + 31) / 32) * 4;
    if (stride * h.height > dataSize)
        invalid();
    const Channel r = Channel::of(h.masks[0]), g = Channel::of(h.masks[1]), bl = Channel::of(h.masks[2]);
    // The fast path gives the same result as scaling, because with max 255 the rounding (v * 255 +
    // 127) / 255 returns v unchanged.
    const bool plain32 = h.bitCount == 32 && h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF;
    for (int y = 0; y < rows; ++y) {
        const uchar* src = bits + y * stride;
        QRgb* line = row(y);
        switch (h.bitCount) {
        case 1:
        case 4:
        case 8: {
            const int perByte = 8 / h.bitCount;
            const uint mask = (1u << h.bitCount) - 1;
            for (int x = 0; x < w; ++x) {
                // Pixels start from the high bits: in 1-bit data x = 0 uses shift 7, and in 4-bit
                // data even x uses the high nibble.
                const int shift = 8 - h.bitCount * (x % perByte + 1);
                line[x] = colour((src[x / perByte] >> shift) & mask);
            }
            break;
        }
        case 24:
            for (int x = 0; x < w; ++x)
                line[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        case 16:
            for (int x = 0; x < w; ++x) {
                const quint32 px = quint32(src[2 * x]) | quint32(src[2 * x + 1]) << 8;
                line[x] = qRgb(r.value(px), g.value(px), bl.value(px));
            }
            break;
        case 32:
            for (int x = 0; x < w; ++x) {
                quint32 px;
                std::memcpy(&px, src + 4 * x, 4);
                px = qFromLittleEndian(px);
                // Any alpha bits are discarded and the pixel is forced opaque.
                line[x] = plain32 ? (0xFF000000u | (px & 0xFFFFFF)) : qRgb(r.value(px), g.value(px), bl.value(px));
            }
            break;
        }
    }
    return image;
}

QImage readWindowsBitmap(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives a null image without throwing. Decoding errors still
    // throw.
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return decodeWindowsBitmap(file.readAll());
}
