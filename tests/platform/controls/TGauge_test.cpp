/*
 * Tests TGauge. Progress is clamped to the range from MinValue to MaxValue and moves when a bound
 * passes it. PercentDone is a truncated share. The gauge repaints only when that percentage
 * changes, and the file checks what it draws. CountingGauge overrides Invalidate to count repaint
 * requests.
 */
#include "controls/TGauge.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Every repaint the gauge asks for goes through Invalidate.
class CountingGauge : public TGauge {
public:
    int repaints = 0;

    void Invalidate() override
    {
        ++repaints;
        // Forwarding to the base keeps the real repaint behaviour.
        TGauge::Invalidate();
    }
};

TEST(Gauge, ProgressStaysWithinMinAndMax)
{
    // MaxValue is set before MinValue, so the minimum never goes above the maximum. In {10, 20,
    // 5}, setting the minimum to 10 lifts Progress from 0 to 10, and setting 5 then clamps to 10.
    // An empty range such as 0..0 clamps everything to 0.
    const struct { int min, max, set, expected; } cases[] = {
        {0, 100, 50, 50}, {0, 100, -5, 0}, {0, 100, 101, 100}, {0, 0, 7, 0}, {10, 20, 5, 10}, {10, 20, 25, 20},
    };
    for (const auto& c : cases) {
        TGauge gauge;
        gauge.setMaxValue(c.max);
        gauge.setMinValue(c.min);
        gauge.setProgress(c.set);
        EXPECT_EQ(gauge.Progress(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST(Gauge, MovingABoundPastProgressMovesProgress)
{
    TGauge gauge;
    gauge.setProgress(80);
    gauge.setMaxValue(30);
    EXPECT_EQ(gauge.Progress(), 30);
    gauge.setMaxValue(100);
    EXPECT_EQ(gauge.Progress(), 30);  // raising it again gives nothing back
    gauge.setMinValue(40);
    EXPECT_EQ(gauge.Progress(), 40);
    // When the maximum goes below the minimum, MinValue and Progress both follow it down to -10.
    gauge.setMaxValue(-10);  // below MinValue: the range collapses onto it
    EXPECT_EQ(gauge.MinValue(), -10);
    EXPECT_EQ(gauge.Progress(), -10);
}

TEST(Gauge, PercentIsTruncatedShareOfMaxValue)
{
    // MinValue stays 0 here. For {3, 2}, 200 / 3 is 66.67, which truncates to 66. For {1000, 9},
    // 900 / 1000 gives 0. A zero MaxValue gives 0. For the last case, 100 x 30,000,000 is
    // 3,000,000,000, which is above 2,147,483,647, yet the expected result is 75.
    const struct { int max, progress, percent; } cases[] = {
        {100, 0, 0}, {100, 100, 100}, {3, 2, 66}, {1000, 9, 0}, {1000, 10, 1}, {0, 0, 0},
        {185000, 184999, 99}, {185000, 185000, 100},
        {40000000, 30000000, 75},  // 100 x progress no longer fits 32 bits
    };
    for (const auto& c : cases) {
        TGauge gauge;
        gauge.setMaxValue(c.max);
        gauge.setProgress(c.progress);
        EXPECT_EQ(gauge.PercentDone(), c.percent) << c.progress << "/" << c.max;
    }
}

TEST(Gauge, RepaintsOnlyWhenThePercentageChanges)
{
    CountingGauge gauge;
    gauge.setMaxValue(1000);
    // Setting MaxValue to 1000 leaves the percentage at 0, so no repaint is asked for.
    EXPECT_EQ(gauge.repaints, 0);  // 0 % before and after
    for (int p = 1; p <= 9; ++p)
        gauge.setProgress(p);
    EXPECT_EQ(gauge.repaints, 0);
    // 10 / 1000 is the first change, to 1 %.
    gauge.setProgress(10);
    EXPECT_EQ(gauge.repaints, 1);
    gauge.setProgress(10);
    gauge.setProgress(19);
    EXPECT_EQ(gauge.repaints, 1);
    // 19 / 100 makes 19 %, a change.
    gauge.setMaxValue(100);  // 19 of 100
    EXPECT_EQ(gauge.repaints, 2);
    // Progress follows the maximum down to 0, which gives 0 %, a change from 19 %.
    gauge.setMaxValue(0);  // progress follows to 0; 0 %
    EXPECT_EQ(gauge.repaints, 3);
}

TEST(Gauge, DrawsBorderFilledShareAndBack)
{
    TGauge gauge;
    // A one-pixel black border on each side of the 241-pixel width leaves 239 inner pixels
    // starting at x = 1. Half of that is 119.5, so samples at 118 and 122 stay clear of the
    // boundary pixel however it is rounded. Text is turned off so it cannot cover the samples.
    gauge.resize(241, 6);
    gauge.setBackColor(0x408080);  // 128, 128, 64
    gauge.setForeColor(0x80FF80);  // 128, 255, 128
    gauge.setShowText(false);
    gauge.setProgress(50);
    const QImage image = gauge.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 3), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(120, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(5, 3), QColor(128, 255, 128));
    EXPECT_EQ(image.pixelColor(118, 3), QColor(128, 255, 128));  // 50 % of the 239 inner pixels
    EXPECT_EQ(image.pixelColor(122, 3), QColor(128, 128, 64));
    EXPECT_EQ(image.pixelColor(235, 3), QColor(128, 128, 64));
}

}  // namespace
