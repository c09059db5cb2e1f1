#include "controls/TPanel.h"
#include "pixels.h"

#include <gtest/gtest.h>

TEST(Panel, FillsWithItsColourAndDrawsTheBevelOnlyWhenAsked)
{
    TPanel panel;
    panel.setBounds(0, 0, 40, 30);
    panel.setColor(0x40B0FF);   // red 255, green 176, blue 64
    EXPECT_EQ(panel.Color(), 0x40B0FF);

    EXPECT_EQ(panel.BevelOuter(), bvRaised);
    QImage image = grabbed(&panel);
    EXPECT_EQ(image.pixel(20, 15), rgb(255, 176, 64));
    const QRgb topLeft = image.pixel(0, 0);
    const QRgb bottomRight = image.pixel(39, 29);
    EXPECT_GT(qGray(topLeft), qGray(bottomRight)) << "raised: light above, dark below";
    EXPECT_EQ(coloursIn(image, image.rect().adjusted(1, 1, -1, -1)), QSet<QRgb>{rgb(255, 176, 64)}) << "one pixel wide";

    panel.setBevelOuter(bvNone);
    image = grabbed(&panel);
    EXPECT_EQ(coloursIn(image, image.rect()), QSet<QRgb>{rgb(255, 176, 64)});
}

TEST(Panel, AlignClientFollowsTheParent)
{
    TPanel parent;
    parent.setBounds(0, 0, 200, 100);
    auto* child = new TPanel(&parent);
    child->setBounds(5, 5, 10, 10);
    child->setAlign(alClient);
    auto* grandchild = new TPanel(child);
    grandchild->setAlign(alClient);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 200, 100));
    // Set by the program before the window is shown, passed down at once.
    parent.setBounds(0, 0, 120, 80);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 120, 80));
    EXPECT_EQ(grandchild->geometry(), QRect(0, 0, 120, 80));
    // Resized by the window system once shown.
    parent.show();
    parent.resize(150, 90);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 150, 90));
    EXPECT_EQ(grandchild->geometry(), QRect(0, 0, 150, 90));
    child->setAlign(alNone);
    parent.resize(300, 300);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 150, 90));
}
