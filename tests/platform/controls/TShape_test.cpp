#include "controls/TPanel.h"
#include "controls/TShape.h"
#include "pixels.h"

#include <gtest/gtest.h>

namespace {
const QRgb kGround = rgb(200, 40, 40);
const QRgb kSilver = rgb(192, 192, 192);
const QRgb kWhite = rgb(255, 255, 255);
const QRect kBounds(19, 12, 59, 66);

struct Frame {
    TPanel ground;
    TShape* shape = new TShape(&ground);

    Frame()
    {
        ground.setBounds(0, 0, 100, 100);
        ground.setBevelOuter(bvNone);
        ground.setColor(0x2828C8);
        shape->setBounds(kBounds.x(), kBounds.y(), kBounds.width(), kBounds.height());
        shape->setShape(stRoundRect);
        shape->setPenColor(clSilver);
        shape->setPenStyle(psDot);
        shape->setBrushColor(clWhite);
        shape->setBrushStyle(bsDiagCross);
    }
    // The pixel at (x, y) of the shape.
    QRgb at(const QImage& image, int x, int y) const { return image.pixel(kBounds.x() + x, kBounds.y() + y); }
};
}

TEST(Shape, RoundRectCornerIsAQuarterOfTheShorterSide)
{
    Frame f;
    f.shape->setPenStyle(psSolid);
    f.shape->setBrushStyle(bsClear);
    const QImage image = grabbed(&f.ground);
    // 59 x 66: a 14 x 14 corner ellipse, so the straight edges begin 7 pixels in.
    for (int i = 7; i <= 51; ++i) {
        EXPECT_EQ(f.at(image, i, 0), kSilver) << "top " << i;
        EXPECT_EQ(f.at(image, 0, i), kSilver) << "left " << i;
        EXPECT_EQ(f.at(image, 58, i), kSilver) << "right " << i;
        EXPECT_EQ(f.at(image, i, 65), kSilver) << "bottom " << i;
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(1, 1), QPoint(58, 0), QPoint(0, 65), QPoint(57, 64), QPoint(0, 2), QPoint(2, 0)})
        EXPECT_EQ(f.at(image, corner.x(), corner.y()), kGround) << corner.x() << "," << corner.y();
    EXPECT_EQ(f.at(image, 2, 2), kSilver);
}

TEST(Shape, DottedOutlineAndHatchLeaveTheGroundVisible)
{
    Frame f;
    const QImage image = grabbed(&f.ground);
    EXPECT_EQ(coloursIn(image, kBounds), (QSet<QRgb>{kGround, kSilver, kWhite}));
    EXPECT_EQ(coloursIn(image, QRect(0, 0, 100, kBounds.top())), QSet<QRgb>{kGround}) << "nothing drawn outside";

    // The top edge: runs of three silver pixels and three of ground.
    QString edge;
    for (int x = 7; x <= 51; ++x)
        edge += f.at(image, x, 0) == kSilver ? u'#' : u'.';
    EXPECT_TRUE(edge.contains("...###...")) << edge.toStdString();
    EXPECT_FALSE(edge.contains("####")) << edge.toStdString();
    EXPECT_FALSE(edge.contains("....")) << edge.toStdString();

    // Inside, white diagonal lines in both directions with the ground between.
    int white = 0, ground = 0, diagonal = 0, antidiagonal = 0;
    for (int y = 5; y < 60; ++y) {
        for (int x = 5; x < 53; ++x) {
            const QRgb pixel = f.at(image, x, y);
            white += pixel == kWhite;
            ground += pixel == kGround;
            if (pixel == kWhite && f.at(image, x + 1, y + 1) == kWhite && f.at(image, x + 2, y + 2) == kWhite)
                ++diagonal;
            if (pixel == kWhite && f.at(image, x - 1, y + 1) == kWhite && f.at(image, x - 2, y + 2) == kWhite)
                ++antidiagonal;
        }
    }
    EXPECT_GT(ground, 2 * white);
    EXPECT_GT(white, 200);
    EXPECT_GT(diagonal, 100);
    EXPECT_GT(antidiagonal, 100);
}

TEST(Shape, MovingTheLeftEdgeKeepsTopAndSize)
{
    Frame f;
    f.shape->setLeft(5);
    EXPECT_EQ(f.shape->geometry(), QRect(5, kBounds.top(), kBounds.width(), kBounds.height()));
    EXPECT_EQ(f.shape->Left(), 5);
}
