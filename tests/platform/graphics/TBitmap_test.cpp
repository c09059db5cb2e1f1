#include "app/exceptions.h"
#include "graphics/bmp_decoder.h"
#include "graphics/TPicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include "support/failure.h"
#include "support/qt_printers.h"
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

QByteArray readCorpus(const QString& relative)
{
    return readTestData(QStringLiteral("bmp/") + relative);
}

// What Windows' bitmap loading makes of every file of the suite: true loads,
// false is "Bitmap image is not valid".
bool expectedToLoad(const QString& file)
{
    static const std::map<QString, bool> questionable = {
        {u"q/pal1huffmsb.bmp"_qs, false},     // OS/2 Huffman coding
        {u"q/pal1p1.bmp"_qs, true},           // one-colour palette, every pixel uses it
        {u"q/pal2.bmp"_qs, false},            // 2 bits per pixel: Windows CE only
        {u"q/pal2color.bmp"_qs, false},
        {u"q/pal4rlecut.bmp"_qs, true},
        {u"q/pal4rletrns.bmp"_qs, true},
        {u"q/pal8offs.bmp"_qs, true},
        {u"q/pal8os2-hs.bmp"_qs, true},
        {u"q/pal8os2-sz.bmp"_qs, true},
        {u"q/pal8os2sp.bmp"_qs, true},
        {u"q/pal8os2v2-16.bmp"_qs, false},    // 16-byte header: no Windows header
        {u"q/pal8os2v2-40sz.bmp"_qs, true},
        {u"q/pal8os2v2-sz.bmp"_qs, true},
        {u"q/pal8os2v2.bmp"_qs, true},
        {u"q/pal8oversizepal.bmp"_qs, true},
        {u"q/pal8rlecut.bmp"_qs, true},
        {u"q/pal8rletrns.bmp"_qs, true},
        {u"q/rgb16-231.bmp"_qs, true},
        {u"q/rgb16-3103.bmp"_qs, true},
        {u"q/rgb16faketrns.bmp"_qs, true},
        {u"q/rgb24jpeg.bmp"_qs, false},       // printer-only compressions
        {u"q/rgb24largepal.bmp"_qs, true},
        {u"q/rgb24lprof.bmp"_qs, true},
        {u"q/rgb24png.bmp"_qs, false},
        {u"q/rgb24prof.bmp"_qs, true},
        {u"q/rgb24rle24.bmp"_qs, false},      // OS/2 RLE24 reads as BI_JPEG
        {u"q/rgb32-111110.bmp"_qs, true},
        {u"q/rgb32-7187.bmp"_qs, true},
        {u"q/rgb32-xbgr.bmp"_qs, true},
        {u"q/rgb32fakealpha.bmp"_qs, true},
        {u"q/rgb32h52.bmp"_qs, true},
        {u"q/rgba16-1924.bmp"_qs, true},
        {u"q/rgba16-4444.bmp"_qs, true},
        {u"q/rgba16-5551.bmp"_qs, true},
        {u"q/rgba32-1.bmp"_qs, true},
        {u"q/rgba32-1010102.bmp"_qs, true},
        {u"q/rgba32-2.bmp"_qs, true},
        {u"q/rgba32-61754.bmp"_qs, true},
        {u"q/rgba32-81284.bmp"_qs, true},
        {u"q/rgba32abf.bmp"_qs, false},       // BI_ALPHABITFIELDS: Windows CE only
        {u"q/rgba32h56.bmp"_qs, true},
        {u"q/rgba64.bmp"_qs, false},          // no 64-bit bitmaps in GDI
    };
    if (file.startsWith(u"g/"))
        return true;
    // The pixel density plays no part in drawing; Windows ignores it.
    if (file == u"b/baddens1.bmp" || file == u"b/baddens2.bmp")
        return true;
    if (file.startsWith(u"b/") || file.startsWith(u"x/"))
        return false;
    const auto it = questionable.find(file);
    EXPECT_NE(it, questionable.end()) << "no decision for " << file.toStdString();
    return it != questionable.end() && it->second;
}

struct ManifestRow {
    QString file;
    int width = 0;
    int height = 0;
};

QList<ManifestRow> manifest()
{
    QList<ManifestRow> rows;
    for (const QStringList& cols : readTestTable(u"bmp/MANIFEST.tsv"_qs)) {
        if (cols.size() >= 7)
            rows.append({cols[0], cols[5].toInt(), std::abs(cols[6].toInt())});
    }
    return rows;
}

// The largest per-channel difference between two pictures of one size.
int maxDifference(const QImage& a, const QImage& b)
{
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

}

TEST(WindowsBitmap, EveryCorpusFileLoadsOrIsRejectedAsWindowsDoes)
{
    const QList<ManifestRow> rows = manifest();
    ASSERT_GT(rows.size(), 80);
    for (const ManifestRow& row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        const QByteArray bytes = readCorpus(row.file);
        if (expectedToLoad(row.file)) {
            QImage image;
            ASSERT_NO_THROW(image = decodeWindowsBitmap(bytes));
            EXPECT_EQ(image.size(), QSize(row.width, row.height));
            EXPECT_EQ(image.format(), QImage::Format_RGB32);
        } else {
            EXPECT_EQ(failure<EInvalidGraphic>([&] { decodeWindowsBitmap(bytes); }), u"Bitmap image is not valid"_qs);
        }
    }
}

TEST(WindowsBitmap, EveryEncodingOfTheSuitePictureDecodesToTheSamePixels)
{
    const QImage pal8 = decodeWindowsBitmap(readCorpus(u"g/pal8.bmp"_qs));
    const QImage rgb24 = decodeWindowsBitmap(readCorpus(u"g/rgb24.bmp"_qs));
    const QImage pal4 = decodeWindowsBitmap(readCorpus(u"g/pal4.bmp"_qs));
    // Spot check of the reference itself: bottom-up rows, BGR order.
    const QByteArray raw = readCorpus(u"g/rgb24.bmp"_qs);
    const uchar* last = reinterpret_cast<const uchar*>(raw.constData()) + 54; // bottom row first
    EXPECT_EQ(rgb24.pixel(0, 63), qRgb(last[2], last[1], last[0]));

    const struct { const char* file; const QImage* reference; int tolerance; } cases[] = {
        {"g/pal8-0.bmp", &pal8, 0}, {"g/pal8topdown.bmp", &pal8, 0}, {"g/pal8rle.bmp", &pal8, 0},
        {"g/pal8v4.bmp", &pal8, 0}, {"g/pal8v5.bmp", &pal8, 0}, {"g/pal8os2.bmp", &pal8, 0},
        {"q/pal8offs.bmp", &pal8, 0}, {"q/pal8oversizepal.bmp", &pal8, 0}, {"q/pal8os2sp.bmp", &pal8, 0},
        {"q/pal8os2v2.bmp", &pal8, 0}, {"q/pal8os2v2-40sz.bmp", &pal8, 0},
        {"g/pal4rle.bmp", &pal4, 0},
        {"g/rgb24pal.bmp", &rgb24, 0}, {"g/rgb32.bmp", &rgb24, 0}, {"g/rgb32bf.bmp", &rgb24, 0},
        {"g/rgb32bfdef.bmp", &rgb24, 0}, {"q/rgb32fakealpha.bmp", &rgb24, 0}, {"q/rgb32h52.bmp", &rgb24, 0},
        {"q/rgb32-111110.bmp", &rgb24, 1}, {"q/rgb24prof.bmp", &rgb24, 0},
        // Five bits per channel: within one step of 255/31.
        {"g/rgb16.bmp", &rgb24, 5}, {"g/rgb16bfdef.bmp", &rgb24, 5}, {"q/rgb16faketrns.bmp", &rgb24, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage image = decodeWindowsBitmap(readCorpus(QString::fromUtf8(c.file)));
        EXPECT_LE(maxDifference(image, *c.reference), c.tolerance);
    }
}

TEST(WindowsBitmap, RunLengthGapsTakePaletteColourZero)
{
    // Bottom row: a run of two pixels of index 1, then end of line; the rest
    // of that row and the whole top row are skipped.
    QByteArray file("BM", 2);
    auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) file.append(char(v >> (8 * i))); };
    auto u16 = [&](quint16 v) { file.append(char(v)); file.append(char(v >> 8)); };
    const QByteArray pixels("\x02\x01\x00\x00\x00\x01", 6);
    u32(14 + 40 + 8 + pixels.size()); u16(0); u16(0); u32(14 + 40 + 8);
    u32(40); u32(4); u32(2); u16(1); u16(8); u32(1); u32(pixels.size()); u32(0); u32(0); u32(2); u32(0);
    u32(0x00102030); u32(0x00A0B0C0); // palette: 0 = rgb(16,32,48), 1 = rgb(160,176,192)
    file.append(pixels);
    const QImage image = decodeWindowsBitmap(file);
    ASSERT_EQ(image.size(), QSize(4, 2));
    EXPECT_EQ(image.pixel(0, 1), qRgb(160, 176, 192));
    EXPECT_EQ(image.pixel(1, 1), qRgb(160, 176, 192));
    EXPECT_EQ(image.pixel(2, 1), qRgb(16, 32, 48));
    EXPECT_EQ(image.pixel(3, 0), qRgb(16, 32, 48));
}

TEST(Picture, ExtensionChoosesTheDecoderWithoutRegardToCase)
{
    const QByteArray bmp = readCorpus(u"g/rgb24.bmp"_qs);
    for (const char* ext : {"bmp", "BMP", "Bmp"}) {
        TPicture p;
        p.loadFromData(bmp, QString::fromUtf8(ext));
        EXPECT_EQ(p.Width(), 127) << ext;
    }
    for (const char* ext : {"gif", "png", "jpe", "bm", ""}) {
        TPicture p;
        EXPECT_EQ(failure<EInvalidGraphic>([&] { p.loadFromData(bmp, QString::fromUtf8(ext)); }),
                  QStringLiteral("Unknown picture file extension (.%1)").arg(QString::fromUtf8(ext)));
    }
    // A bitmap named .jpg goes to the JPEG decoder, which refuses it.
    TPicture p;
    EXPECT_THROW(p.loadFromData(bmp, u"jpg"_qs), EInvalidGraphic);
}

TEST(Picture, FailedLoadKeepsThePreviousPicture)
{
    TPicture p;
    int changes = 0;
    p.OnChange = [&] { ++changes; };
    p.loadFromData(readCorpus(u"g/pal8.bmp"_qs), u"bmp"_qs);
    const auto before = p.Graphic();
    EXPECT_THROW(p.loadFromData(readCorpus(u"b/shortfile.bmp"_qs), u"bmp"_qs), EInvalidGraphic);
    EXPECT_THROW(p.loadFromData(QByteArray(), u"tif"_qs), EInvalidGraphic);
    EXPECT_EQ(p.Graphic(), before);
    EXPECT_EQ(changes, 1);
    p.clear();
    EXPECT_TRUE(p.Empty());
    EXPECT_EQ(changes, 2);
}
