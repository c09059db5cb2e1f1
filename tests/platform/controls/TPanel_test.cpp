/*
 * Checks TPanel by grabbing it to an image and reading pixels. The tests cover its fill and
 * one-pixel bevel, how alClient children follow a parent's size, and how SendToBack orders
 * overlapping panels above a TShape on the same parent. Colours are set as TColor values with red
 * in the low byte and compared against the rgb values the grabbed image holds.
 */
#include "controls/TPanel.h"
#include "controls/TShape.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <functional>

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
    // A raised bevel draws its lighter edge at the top left and its darker edge at the bottom
    // right.
    EXPECT_GT(qGray(topLeft), qGray(bottomRight)) << "raised: light above, dark below";
    // Once the image is inset by one pixel on every side, only the fill colour remains, so the
    // bevel is exactly one pixel wide.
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
    // These bounds are overridden: alClient sizes the child to the parent's whole 200 by 100 area,
    // and the grandchild then fills the child.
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
    // With alNone the child keeps its last size, 150 by 90, when the parent grows.
    child->setAlign(alNone);
    parent.resize(300, 300);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 150, 90));
}

// Two overlapping boxes over a ground drawn by a graphic control, as the
// gallery's two number boxes lie over its artwork: sending one to the back
// puts it under the other, never under the ground.
TEST(Panel, SendToBackGoesBelowWindowedSiblingsOnlyAndGraphicControlsBelowAll)
{
    TPanel parent;
    parent.setBevelOuter(bvNone);
    parent.setColor(0xFFFFFF);
    parent.setBounds(0, 0, 100, 40);
    auto* ground = new TShape(&parent);
    ground->setBounds(0, 0, 100, 40);
    ground->setPenStyle(psClear);
    ground->setBrushColor(0x00FF00);
    // Each box is 40 by 20 at y 10. The first spans x 10 to 49 and the second 12 to 51, so they
    // overlap from 12 to 49 and each has one column of its own.
    const auto box = [&](int left, TColor colour) {
        auto* panel = new TPanel(&parent);
        panel->setBevelOuter(bvNone);
        panel->setColor(colour);
        panel->setBounds(left, 10, 40, 20);
        return panel;
    };
    TPanel* first = box(10, 0x0000FF);
    TPanel* second = box(12, 0xFF0000);
    // TColor 0x0000FF paints red and 0xFF0000 paints blue, so the first box is red and the second
    // blue.
    const QRgb red = rgb(255, 0, 0), blue = rgb(0, 0, 255), green = rgb(0, 255, 0);
    const QPoint onlyFirst(11, 20), both(30, 20), onlySecond(51, 20), groundOnly(80, 20);

    struct Step {
        const char* what;
        // A std::function holds both the empty first action and the capturing ones.
        std::function<void()> act;
        // The colour expected where the boxes overlap after act. The other three points must keep
        // their colours at every step, so no box ever goes under the ground.
        QRgb atBoth;
    } steps[] = {
        {"created later, on top", [] {}, blue},
        {"the top box sent back", [&] { second->SendToBack(); }, red},
        {"the bottom box sent back: nothing moves", [&] { second->SendToBack(); }, red},
        {"the other sent back", [&] { first->SendToBack(); }, blue},
        {"the ground sent back", [&] { ground->SendToBack(); }, blue},
    };
    for (const Step& step : steps) {
        step.act();
        const QImage image = grabbed(&parent);
        EXPECT_EQ(image.pixel(both), step.atBoth) << step.what;
        EXPECT_EQ(image.pixel(onlyFirst), red) << step.what;
        EXPECT_EQ(image.pixel(onlySecond), blue) << step.what;
        EXPECT_EQ(image.pixel(groundOnly), green) << step.what;
    }
}
