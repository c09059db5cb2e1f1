#include "app/exceptions.h"
#include "graphics/TJPEGImage.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include "support/qt_printers.h"
#include "support/failure.h"
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

namespace {

QByteArray readCorpus(const QString& name)
{
    return readTestData(QStringLiteral("jpeg/") + name);
}

QString jpegError(int code)
{
    return QStringLiteral("JPEG error #%1").arg(code);
}

// The same file decoded by libjpeg alone, to RGB.
QImage referenceDecode(const QByteArray& data)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    QImage image(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Offset of the n-th (0-based) marker FF <marker> in the data, or -1.
qsizetype findMarker(const QByteArray& data, uchar marker, int n)
{
    for (qsizetype i = 0; i + 1 < data.size(); ++i)
        if (uchar(data[i]) == 0xFF && uchar(data[i + 1]) == marker && n-- == 0)
            return i;
    return -1;
}

}

// Every file of the JPEG corpus does what libjpeg-turbo did with it when the
// corpus was made: decodes (with or without warnings) to the recorded size, or
// fails with "JPEG error #<msg_code>", either at load (header) or at the first
// draw. None crashes.
TEST(JPEGImage, EveryCorpusFileDoesWhatLibjpegDoes)
{
    int files = 0;
    for (const QStringList& cols : readTestTable(u"jpeg/MANIFEST.tsv"_qs)) {
        ASSERT_GE(cols.size(), 6);
        SCOPED_TRACE(cols[0].toStdString());
        ++files;
        TJPEGImage jpeg;
        const QString atLoad = failure<EInvalidGraphic>([&] { jpeg.loadFromBytes(readCorpus(cols[0])); });
        const QString atDraw = atLoad.isEmpty() ? failure<EInvalidGraphic>([&] { jpeg.image(); }) : QString();
        if (cols[3] == u"fatal error") {
            EXPECT_EQ(atLoad.isEmpty() ? atDraw : atLoad, jpegError(cols[4].toInt()));
            continue;
        }
        EXPECT_EQ(atLoad, QString());
        EXPECT_EQ(atDraw, QString());
        const QStringList size = cols[5].section(u' ', 0, 0).split(u'x');
        EXPECT_EQ(QSize(jpeg.Width(), jpeg.Height()), QSize(size[0].toInt(), size[1].toInt()));
        EXPECT_EQ(jpeg.image().size(), QSize(jpeg.Width(), jpeg.Height()));
    }
    EXPECT_EQ(files, 29);
}

TEST(JPEGImage, PixelsMatchLibjpegsOwnRgbOutput)
{
    for (const char* name : {"baseline-444-testorig.jpg", "baseline-420-testorig.jpg", "grayscale-testorig.jpg", "progressive-mozilla.jpg"}) {
        SCOPED_TRACE(name);
        const QByteArray data = readCorpus(QString::fromUtf8(name));
        TJPEGImage jpeg;
        jpeg.loadFromBytes(data);
        EXPECT_EQ(jpeg.image(), referenceDecode(data));
    }
    // A progressive copy made losslessly from the baseline file draws the same.
    TJPEGImage baseline, progressive;
    baseline.loadFromBytes(readCorpus(u"baseline-420-testorig.jpg"_qs));
    progressive.loadFromBytes(readCorpus(u"progressive-testorig.jpg"_qs));
    EXPECT_EQ(baseline.image(), progressive.image());
}

TEST(JPEGImage, CmykIsDrawnInRgb)
{
    // YCCK made from the same picture as the baseline file: close colours.
    TJPEGImage ycck, baseline;
    ycck.loadFromBytes(readCorpus(u"ycck-testorig.jpg"_qs));
    baseline.loadFromBytes(readCorpus(u"baseline-420-testorig.jpg"_qs));
    const QImage a = ycck.image(), b = baseline.image();
    ASSERT_EQ(a.size(), b.size());
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            total += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    EXPECT_LT(total / (a.width() * a.height()), 12);
}

TEST(JPEGImage, DamageAfterASoundHeaderFailsAtFirstDrawNotAtLoad)
{
    // The second scan of a progressive file names a component the frame
    // does not have: the header (up to the first scan) is sound.
    QByteArray data = readCorpus(u"progressive-testorig.jpg"_qs);
    const qsizetype sos = findMarker(data, 0xDA, 1);
    ASSERT_GT(sos, 0);
    data[sos + 5] = char(0x77); // first component selector of that scan
    TJPEGImage jpeg;
    ASSERT_NO_THROW(jpeg.loadFromBytes(data));
    EXPECT_EQ(jpeg.Width(), 227);
    EXPECT_FALSE(jpeg.decoded());
    EXPECT_EQ(failure<EInvalidGraphic>([&] { jpeg.image(); }), jpegError(JERR_BAD_COMPONENT_ID));
    // Asked again, it fails again rather than handing out half a picture.
    EXPECT_EQ(failure<EInvalidGraphic>([&] { jpeg.image(); }), jpegError(JERR_BAD_COMPONENT_ID));
}

// A file cut short still draws (libjpeg fills the rest), as the programs show
// it; the first damage libjpeg repaired is kept for whoever checks the disc.
TEST(JPEGImage, DamageLibjpegRepairsIsKept)
{
    const QByteArray whole = readCorpus(u"baseline-420-testorig.jpg"_qs);
    TJPEGImage jpeg;
    jpeg.loadFromBytes(whole.left(whole.size() / 2));
    EXPECT_EQ(jpeg.warningCode(), 0) << "known only once decoded";
    EXPECT_EQ(jpeg.image().size(), QSize(jpeg.Width(), jpeg.Height()));
    EXPECT_EQ(jpeg.warningCode(), JWRN_JPEG_EOF);
    jpeg.loadFromBytes(whole);
    jpeg.image();
    EXPECT_EQ(jpeg.warningCode(), 0);
}

TEST(JPEGImage, HugeDimensionsAreRefusedAtLoad)
{
    // A 5 KB file claiming 60000 x 60000 pixels would need 14 GB once drawn.
    QByteArray data = readCorpus(u"baseline-420-testorig.jpg"_qs);
    const qsizetype sof = findMarker(data, 0xC0, 0);
    ASSERT_GT(sof, 0);
    for (int at : {5, 7}) { // height, then width, big-endian
        data[sof + at] = char(0xEA);
        data[sof + at + 1] = char(0x60);
    }
    TJPEGImage jpeg;
    EXPECT_EQ(failure<EInvalidGraphic>([&] { jpeg.loadFromBytes(data); }), jpegError(JERR_IMAGE_TOO_BIG));
    EXPECT_TRUE(jpeg.Empty());
}

TEST(JPEGImage, FailedLoadKeepsNothingOfTheNewFile)
{
    TJPEGImage jpeg;
    jpeg.loadFromBytes(readCorpus(u"restart-markers.jpg"_qs));
    EXPECT_EQ(failure<EInvalidGraphic>([&] { jpeg.loadFromBytes(readCorpus(u"bad-empty.jpg"_qs)); }), jpegError(JERR_INPUT_EMPTY));
    EXPECT_EQ(jpeg.Width(), 33);
    EXPECT_EQ(jpeg.image().size(), QSize(33, 33));
}
