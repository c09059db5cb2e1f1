#include "app/exceptions.h"
#include "controls/TImage.h"
#include "graphics/TJPEGImage.h"
#include "support/recorded_errors.h"
#include "support/test_data.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
// Mouse events go through the window system layer, as real ones do: a double
// click then arrives as press, release, press, double-click, release.
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>
#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr QRgb kGround = 0xFFFF0000; // what lies beneath the control

// A picture whose every pixel tells its own coordinates: red = x, green = y.
QImage coordinates(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x, y, 200));
    return image;
}

QByteArray asBmp(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A TImage at (10, 20) on a red ground.
struct Scene : ::testing::Test {
    QWidget ground;
    TImage* image = nullptr;

    void SetUp() override
    {
        RecordedErrors::clear();
        ground.resize(200, 150);
        ground.setAutoFillBackground(true);
        QPalette p = ground.palette();
        p.setColor(QPalette::Window, QColor::fromRgb(kGround));
        ground.setPalette(p);
        image = new TImage(&ground);
        // Were the control to fill its background, it would show in this colour.
        QPalette own = image->palette();
        own.setColor(QPalette::Window, Qt::blue);
        image->setPalette(own);
        image->setGeometry(10, 20, 50, 40);
        ground.show();
    }
    void setPicture(const QImage& picture) { image->Picture().loadFromData(asBmp(picture), QStringLiteral("bmp")); }
    QImage grabbed() { return ground.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The pixel at the control's (x, y), in the grabbed ground.
    static QRgb at(const QImage& g, int x, int y) { return g.pixel(10 + x, 20 + y); }
};

}

TEST_F(Scene, EmptyControlDrawsNothing)
{
    const QImage g = grabbed();
    for (const QPoint p : {QPoint(0, 0), QPoint(25, 20), QPoint(49, 39)})
        EXPECT_EQ(at(g, p.x(), p.y()), kGround);
}

TEST_F(Scene, PictureAtNaturalSizeFromTopLeftCutAtBounds)
{
    setPicture(coordinates(80, 60)); // larger than the 50 x 40 control
    const QImage g = grabbed();
    EXPECT_EQ(at(g, 0, 0), qRgb(0, 0, 200));
    EXPECT_EQ(at(g, 49, 39), qRgb(49, 39, 200));
    EXPECT_EQ(at(g, 50, 10), kGround); // cut at the control's right edge
    EXPECT_EQ(at(g, 10, 40), kGround);

    setPicture(coordinates(20, 10)); // smaller: the rest shows the ground
    const QImage h = grabbed();
    EXPECT_EQ(at(h, 19, 9), qRgb(19, 9, 200));
    EXPECT_EQ(at(h, 20, 0), kGround);
    EXPECT_EQ(at(h, 0, 10), kGround);

    image->Picture().clear();
    EXPECT_EQ(at(grabbed(), 0, 0), kGround);
}

TEST_F(Scene, CenterAndProportionalPlacement)
{
    image->resize(51, 31);
    const struct {
        QSize picture;
        bool center;
        bool proportional;
        QRect dest;
    } cases[] = {
        {{20, 10}, true, false, {15, 10, 20, 10}},     // (51-20)/2, (31-10)/2 rounded down
        {{20, 10}, false, true, {0, 0, 20, 10}},       // smaller: never enlarged
        {{20, 10}, true, true, {15, 10, 20, 10}},
        {{102, 31}, false, true, {0, 0, 51, 15}},      // too wide: 31 * 51 / 102 = 15.5 -> 15
        {{102, 31}, true, true, {0, 8, 51, 15}},       // (31-15)/2
        {{20, 62}, true, true, {20, 0, 10, 31}},       // too tall: 20 * 31 / 62
        {{101, 60}, true, false, {-25, -15, 101, 60}}, // larger, centred: (51-101)/2, (31-60)/2 = -14.5 -> -15
        {{51, 31}, true, true, {0, 0, 51, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " center " << c.center << " proportional " << c.proportional);
        image->setCenter(c.center);
        image->setProportional(c.proportional);
        setPicture(coordinates(c.picture.width(), c.picture.height()));
        EXPECT_EQ(image->DestRect(), c.dest);
        const QImage g = grabbed();
        const QRect visible = c.dest.intersected(image->rect());
        // Just outside the picture lies the ground; its corners are the picture's.
        if (visible.left() > 0) {
            EXPECT_EQ(at(g, visible.left() - 1, visible.top()), kGround);
        }
        if (visible.bottom() < image->height() - 1) {
            EXPECT_EQ(at(g, visible.left(), visible.bottom() + 1), kGround);
        }
        if (c.dest.size() == c.picture) {
            EXPECT_EQ(at(g, visible.left(), visible.top()), qRgb(visible.left() - c.dest.left(), visible.top() - c.dest.top(), 200));
            EXPECT_EQ(at(g, visible.right(), visible.bottom()), qRgb(visible.right() - c.dest.left(), visible.bottom() - c.dest.top(), 200));
        } else {
            EXPECT_NE(at(g, visible.left(), visible.top()), kGround);
            EXPECT_NE(at(g, visible.right(), visible.bottom()), kGround);
        }
    }
}

TEST_F(Scene, AssigningAPictureRepaintsOnlyTheTarget)
{
    TImage other(&ground);
    other.setGeometry(100, 20, 50, 40);
    other.show(); // made after the ground was shown
    other.Picture().loadFromData(asBmp(coordinates(30, 30)), QStringLiteral("bmp"));
    image->setAutoSize(true);
    image->Picture() = other.Picture();
    EXPECT_EQ(image->Picture().Graphic(), other.Picture().Graphic());
    EXPECT_EQ(image->size(), QSize(30, 30));
    // The target keeps its own change handler: clearing it leaves the source.
    image->Picture().clear();
    EXPECT_FALSE(other.Picture().Empty());
    const QImage g = grabbed();
    EXPECT_EQ(at(g, 0, 0), kGround);
    EXPECT_EQ(g.pixel(100, 20), qRgb(0, 0, 200));
}

TEST_F(Scene, AutoSizeTakesThePicturesSize)
{
    image->setAutoSize(true);
    setPicture(coordinates(102, 21));
    EXPECT_EQ(image->size(), QSize(102, 21));
    image->Picture().clear(); // an empty picture leaves the size alone
    EXPECT_EQ(image->size(), QSize(102, 21));
    EXPECT_EQ(image->pos(), QPoint(10, 20));
}

TEST_F(Scene, MouseEventsReachTheHandlers)
{
    QStringList seen;
    image->OnClick = [&](QObject* sender) { EXPECT_EQ(sender, image); seen << "click"; };
    image->OnDblClick = [&](QObject*) { seen << "dblclick"; };
    image->OnMouseMove = [&](QObject*, Qt::KeyboardModifiers, int x, int y) { seen << QStringLiteral("move %1,%2").arg(x).arg(y); };

    // The pointer arriving at the press point is a move of its own; keep the clicks.
    auto clicks = [&] {
        QStringList out = seen.filter(QStringLiteral("click"));
        seen.clear();
        return out;
    };
    // As on Windows: the first release clicks, the second press double-clicks.
    QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(clicks(), QStringList({"click", "dblclick"}));
    // Well after that, a single click (the delay keeps it from pairing up).
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 6), 1000);
    EXPECT_EQ(clicks(), QStringList({"click"}));
    QTest::mouseClick(image, Qt::RightButton, {}, QPoint(5, 6));
    EXPECT_EQ(clicks(), QStringList());

    QTest::mouseMove(image, QPoint(7, 8));
    QTest::mouseMove(image, QPoint(9, 8));
    EXPECT_TRUE(seen.contains("move 7,8"));
    EXPECT_TRUE(seen.contains("move 9,8"));
}

TEST_F(Scene, ReleaseOutsideTheControlIsNoClick)
{
    int clicks = 0;
    image->OnClick = [&](QObject*) { ++clicks; };
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(70, 5));
    EXPECT_EQ(clicks, 0);
}

TEST_F(Scene, HandlerFailureIsReportedAndTheProgramGoesOn)
{
    image->OnClick = [](QObject*) { throw EFOpenError(QStringLiteral("Cannot open file \"x\". gone")); };
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(RecordedErrors::take(), QStringList({"Cannot open file \"x\". gone"}));
}

TEST_F(Scene, DamagedJpegIsReportedOnceAfterTheFirstDrawAndDrawsNothing)
{
    QByteArray data = readTestData(QStringLiteral("jpeg/progressive-testorig.jpg"));
    // The second scan names a component the frame lacks: sound header, bad data.
    const qsizetype sos = data.indexOf(QByteArray("\xFF\xDA", 2), data.indexOf(QByteArray("\xFF\xDA", 2)) + 2);
    ASSERT_GT(sos, 0);
    data[sos + 5] = char(0x77);

    ASSERT_NO_THROW(image->Picture().loadFromData(data, QStringLiteral("jpg")));
    const auto jpeg = std::dynamic_pointer_cast<TJPEGImage>(image->Picture().Graphic());
    ASSERT_TRUE(jpeg);
    EXPECT_FALSE(jpeg->decoded());
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
    const QImage first = grabbed();
    EXPECT_EQ(at(first, 0, 0), kGround);
    QApplication::processEvents();
    const QStringList reported = RecordedErrors::take();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith("JPEG error #")) << reported[0].toStdString();

    grabbed();
    image->repaint();
    QApplication::processEvents();
    EXPECT_TRUE(RecordedErrors::take().isEmpty());

    // Loading it again is a new picture: reported again at its first draw.
    image->Picture().loadFromData(data, QStringLiteral("jpg"));
    grabbed();
    QApplication::processEvents();
    EXPECT_EQ(RecordedErrors::take().size(), 1);
}

namespace {
// A ground that records where it was asked to paint.
struct RecordingGround : QWidget {
    QRegion painted;
    void paintEvent(QPaintEvent* event) override { painted += event->region(); }
    bool paintedAt(QPoint p)
    {
        painted = QRegion();
        repaint();
        return painted.contains(p);
    }
};
}

TEST(TImageOpacity, ADecodedPictureCoveringTheControlSparesTheGroundBeneath)
{
    RecordingGround ground;
    ground.resize(200, 150);
    auto* image = new TImage(&ground);
    image->setGeometry(10, 20, 50, 40);
    const QPoint underImage(30, 40);
    const QPoint beside(150, 100);

    // A JPEG covers only once its first draw has decoded it.
    image->Picture().loadFromData(readTestData(QStringLiteral("jpeg/progressive-testorig.jpg")), QStringLiteral("jpg"));
    ground.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ground));
    QApplication::processEvents();
    EXPECT_FALSE(ground.paintedAt(underImage));
    EXPECT_TRUE(ground.paintedAt(beside));

    // A smaller picture leaves part of the control to what lies beneath.
    image->Picture().loadFromData(asBmp(coordinates(20, 10)), QStringLiteral("bmp"));
    EXPECT_TRUE(ground.paintedAt(underImage));
    image->Picture().loadFromData(asBmp(coordinates(50, 40)), QStringLiteral("bmp"));
    EXPECT_FALSE(ground.paintedAt(underImage));
    image->Picture().clear();
    EXPECT_TRUE(ground.paintedAt(underImage));
}
