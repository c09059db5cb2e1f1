#include "image_files.h"

#include "tools/common/jpeg_writer.h"

#include <QFile>
#include <QtEndian>

#include <stdexcept>
#include <vector>

void writeJpeg444(const QImage& image, const QString& path, int quality)
{
    const QByteArray bytes = encodeJpeg(image, JpegOptions{quality, false, false});
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

namespace {

const QRgb vgaPalette[16] = {
    qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0),
    qRgb(0, 0, 128), qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0),
    qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

int nearest(QRgb c, const QList<QRgb>& palette)
{
    int best = 0;
    int bestDistance = INT32_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(c) - qRed(palette[i]);
        const int dg = qGreen(c) - qGreen(palette[i]);
        const int db = qBlue(c) - qBlue(palette[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void put16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void put32(QByteArray& b, quint32 v) { put16(b, v & 0xFFFF); put16(b, v >> 16); }

// Bottom-up BITMAPINFOHEADER file of palette indices.
void writeIndexed(const std::vector<int>& indices, int width, int height, const QList<QRgb>& palette,
                  int bitsPerPixel, const QString& path)
{
    const int rowBytes = ((width * bitsPerPixel + 31) / 32) * 4;
    const int paletteBytes = palette.size() * 4;
    const int offset = 14 + 40 + paletteBytes;
    QByteArray b;
    b.append("BM");
    put32(b, offset + rowBytes * height);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, width);
    put32(b, height);
    put16(b, 1);
    put16(b, bitsPerPixel);
    put32(b, 0);
    put32(b, rowBytes * height);
    put32(b, 3780);
    put32(b, 3780);
    put32(b, palette.size());
    put32(b, 0);
    for (QRgb c : palette)
        b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const int index = indices[y * width + x];
            if (bitsPerPixel == 4)
                row[x / 2] = char(uchar(row[x / 2]) | (x % 2 ? index : index << 4));
            else
                row[x] = char(index);
        }
        b.append(row);
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writeWithPalette(const QImage& source, const QList<QRgb>& palette, int bitsPerPixel, const QString& path)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::vector<int> indices(size_t(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            indices[size_t(y) * image.width() + x] = nearest(image.pixel(x, y), palette);
    writeIndexed(indices, image.width(), image.height(), palette, bitsPerPixel, path);
}

}

void writeBmp16(const QImage& image, const QString& path)
{
    writeWithPalette(image, QList<QRgb>(std::begin(vgaPalette), std::end(vgaPalette)), 4, path);
}

void writeBmp256(const QImage& image, const QString& path)
{
    // A 6x6x6 colour cube plus grey steps.
    QList<QRgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 51, b * 51));
    for (int i = 0; palette.size() < 256; ++i)
        palette.append(qRgb(8 + i * 6, 8 + i * 6, 8 + i * 6));
    writeWithPalette(image, palette, 8, path);
}
