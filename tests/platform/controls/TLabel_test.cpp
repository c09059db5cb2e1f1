/*
 * Tests TLabel. With AutoSize, it sizes itself to its caption and font. Under a right-to-left
 * system with its own bdRightToLeft mode, it keeps its right edge fixed; otherwise it keeps its
 * left edge. The file also checks that it inherits the window's reading order, that transparency
 * lets the ground show through, and how ampersands are shown. The fixture resets the system
 * right-to-left override in TearDown, so one case's setting never leaks into the next.
 */
#include "controls/TLabel.h"
#include "controls/TPanel.h"
#include "pixels.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {
class Label : public ::testing::Test {
protected:
    void TearDown() override { setSystemRightToLeftOverride(std::nullopt); }

    // Pixel sizes keep the metrics independent of the screen's DPI.
    static QFont tahoma(int pixels, bool bold)
    {
        QFont font("Tahoma");
        font.setPixelSize(pixels);
        font.setBold(bold);
        return font;
    }
};
}

TEST_F(Label, AutoSizeFitsTheTextAndKeepsTheLeftEdge)
{
    TPanel page;
    auto* label = new TLabel(&page);
    label->setFont(tahoma(15, true));
    label->setBounds(512, 491, 20, 18);
    label->setCaption("00");
    const QFontMetrics metrics(label->font());
    // The width is the caption's advance and the height is the font's line height, while x and y
    // stay at 512 and 491.
    EXPECT_EQ(label->geometry(), QRect(512, 491, metrics.horizontalAdvance("00"), metrics.height()));

    label->setCaption("125:");
    EXPECT_EQ(label->geometry(), QRect(512, 491, metrics.horizontalAdvance("125:"), metrics.height()));

    // An empty caption keeps a line's height and a space's width.
    label->setCaption("");
    // With an empty caption the width is one space's advance, not zero.
    EXPECT_EQ(label->geometry(), QRect(512, 491, metrics.horizontalAdvance(' '), metrics.height()));

    // Changing only the font resizes the label too: the height follows the new metrics and the
    // left edge stays at 512.
    label->setFont(tahoma(30, false));
    EXPECT_EQ(label->height(), QFontMetrics(label->font()).height());
    EXPECT_EQ(label->x(), 512);

    // With AutoSize off, the bounds stay as set and a longer caption does not resize the label.
    label->setAutoSize(false);
    label->setBounds(10, 20, 40, 30);
    label->setCaption("a much longer caption");
    EXPECT_EQ(label->geometry(), QRect(10, 20, 40, 30));
}

TEST_F(Label, RightEdgeStaysOnlyForRightToLeftUnderARightToLeftSystem)
{
    // Only the first row has a fixed right edge. bdRightToLeftNoAlign and bdLeftToRight keep the
    // left edge, and the label's own bdLeftToRight wins even when the parent has bdRightToLeft.
    const struct { bool systemRtl; TBiDiMode own; std::optional<TBiDiMode> parent; bool rightFixed; } cases[] = {
        {true, bdRightToLeft, {}, true},
        {false, bdRightToLeft, {}, false},
        {true, bdLeftToRight, {}, false},
        {true, bdRightToLeftNoAlign, {}, false},
        {true, bdLeftToRight, bdRightToLeft, false},   // its own mode wins over the window's
    };
    for (const auto& c : cases) {
        setSystemRightToLeftOverride(c.systemRtl);
        TPanel page;
        if (c.parent)
            setBiDiModeOf(&page, *c.parent);
        auto* label = new TLabel(&page);
        label->setFont(tahoma(12, false));
        label->setBiDiMode(c.own);
        label->setBounds(552, 472, 4, 14);
        // The starting right edge is 552 + 4 = 556. The caption is wider than 4 pixels, so a fixed
        // right edge pushes x below 552.
        const int right = label->x() + label->width();
        label->setCaption(QString::fromUtf8("نام نوار"));
        EXPECT_GT(label->width(), 4);
        if (c.rightFixed) {
            EXPECT_EQ(label->x() + label->width(), right) << c.systemRtl << c.own;
            EXPECT_LT(label->x(), 552);
        } else {
            EXPECT_EQ(label->x(), 552) << c.systemRtl << c.own;
        }
    }
}

TEST_F(Label, InheritsTheWindowsReadingOrderUntilItSetsItsOwn)
{
    setSystemRightToLeftOverride(true);
    TPanel window;
    setBiDiModeOf(&window, bdRightToLeft);
    auto* page = new TPanel(&window);
    auto* label = new TLabel(page);
    // The label sets no mode of its own and takes bdRightToLeft from two levels up, through the
    // page panel.
    EXPECT_EQ(label->BiDiMode(), bdRightToLeft);
    label->setBounds(300, 10, 4, 14);
    label->setCaption("wider text");
    // The right edge stays at 300 + 4 = 304 while the caption widens leftwards.
    EXPECT_EQ(label->x() + label->width(), 304);
    label->setBiDiMode(bdLeftToRight);
    EXPECT_EQ(label->BiDiMode(), bdLeftToRight);
}

TEST_F(Label, TransparentLabelLetsTheGroundShow)
{
    TPanel ground;
    ground.setBevelOuter(bvNone);
    ground.setColor(0x4080C0);   // red 192, green 128, blue 64
    ground.setBounds(0, 0, 100, 40);
    auto* label = new TLabel(&ground);
    label->setBounds(10, 10, 0, 0);
    label->setCaption("00");
    label->setFontColor(0xB5DBCD);   // red 205, green 219, blue 181
    // Black makes the opaque label's fill easy to tell apart from both the ground and the text.
    label->setColor(clBlack);

    QImage image = grabbed(&ground);
    const QRect area = label->geometry();
    QSet<QRgb> colours = coloursIn(image, area);
    EXPECT_TRUE(colours.contains(rgb(0, 0, 0))) << "opaque: its own colour";
    EXPECT_FALSE(colours.contains(rgb(192, 128, 64)));

    // Once transparent, the ground's colour shows in the label's area and the black fill is gone.
    label->setTransparent(true);
    image = grabbed(&ground);
    colours = coloursIn(image, area);
    EXPECT_TRUE(colours.contains(rgb(192, 128, 64)));
    EXPECT_TRUE(colours.contains(rgb(205, 219, 181))) << "the text in its font colour";
    EXPECT_FALSE(colours.contains(rgb(0, 0, 0)));
}

TEST_F(Label, AccelCharIsHiddenAndDoubledAmpersandShown)
{
    TLabel label;
    // With accelerator characters on, "A&&B" is shown as "A&B". With them off, the caption is
    // shown as written, and the auto-sized width follows.
    label.setCaption("A&&B");
    const QFontMetrics metrics(label.font());
    EXPECT_EQ(label.width(), metrics.horizontalAdvance("A&B"));
    label.setShowAccelChar(false);
    EXPECT_EQ(label.width(), metrics.horizontalAdvance("A&&B"));
}
