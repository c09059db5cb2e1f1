#include "transition_window.h"

#include "transitions/TDiagonalTransition.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

namespace {
constexpr QRect kRect = TransitionWindow::kRect;

// What one frame shows: how many pixels are of the old look, of the new one
// or a mix of both, and from which corner the new look spreads. corner is the
// one corner (1 top left, 2 top right, 3 bottom right, 4 bottom left) along
// whose diagonal every new pixel comes before every mixed one and every mixed
// one before every old one; 0 when no corner or more than one fits.
struct Reading {
    int oldPixels = 0;
    int newPixels = 0;
    int mixedPixels = 0;
    int corner = 0;
    bool soft() const { return mixedPixels > 0; }
};

Reading read(const QImage& frame, const QImage& oldLook, const QImage& newLook)
{
    enum Kind { Old, New, Mixed };
    const int w = frame.width();
    const int h = frame.height();
    Reading r;
    std::vector<Kind> kinds;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = frame.pixel(x, y) | 0xFF000000u;
            const Kind kind = p == (newLook.pixel(x, y) | 0xFF000000u)   ? New
                              : p == (oldLook.pixel(x, y) | 0xFF000000u) ? Old
                                                                          : Mixed;
            kinds.push_back(kind);
            ++(kind == Old ? r.oldPixels : kind == New ? r.newPixels : r.mixedPixels);
        }
    }
    if (r.newPixels == 0 || r.oldPixels + r.mixedPixels == 0)
        return r;
    int fits = 0;
    for (int corner = 1; corner <= 4; ++corner) {
        const bool flipX = corner == 2 || corner == 3;
        const bool flipY = corner == 3 || corner == 4;
        int maxNew = -1, minMixed = INT_MAX, maxMixed = -1, minOld = INT_MAX;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int s = (flipX ? w - 1 - x : x) + (flipY ? h - 1 - y : y);
                switch (kinds[y * w + x]) {
                case New: maxNew = std::max(maxNew, s); break;
                case Old: minOld = std::min(minOld, s); break;
                case Mixed:
                    minMixed = std::min(minMixed, s);
                    maxMixed = std::max(maxMixed, s);
                    break;
                }
            }
        }
        if (maxNew < minMixed && maxNew < minOld && maxMixed < minOld) {
            ++fits;
            r.corner = corner;
        }
    }
    if (fits != 1)
        r.corner = 0;
    return r;
}

// A machine too busy to run the loop for a while skips frames: one far
// past the middle would tell too little.
constexpr qreal kMidwaySpan = 0.25;

// What the screen showed during one run from the old pattern to the new one.
struct Watched {
    QImage start;          // at the first look once the run is on screen
    qreal startProgress = -1;
    QImage midway;         // a frame from midwayAt to kMidwaySpan past it
    qreal midwayProgress = -1;
    QImage margin;         // the rectangle and 4 pixels around it, midway
    QImage last;           // as the overlay goes
    qint64 ms = 0;         // the time Execute took
};

Watched runWatched(TransitionWindow& w, TDiagonalTransition& t, qreal midwayAt = 0.5)
{
    w.picture->setImage(oldPattern(kRect.size()));
    Watched seen;
    t.Prepare(w.ground, kRect);
    w.picture->setImage(newPattern(kRect.size()));

    // Polls from inside the run's own event loop, which lets timers through.
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        TransitionOverlay* overlay = w.overlay();
        if (!overlay)
            return;
        const qreal progress = overlay->Progress();
        if (seen.start.isNull()) {
            seen.startProgress = progress;
            seen.start = w.onScreen();
        }
        if (seen.midway.isNull() && progress >= midwayAt && progress < midwayAt + kMidwaySpan) {
            seen.midwayProgress = progress;
            seen.midway = w.onScreen();
            seen.margin = w.onScreen(kRect.adjusted(-4, -4, 4, 4));
        }
    });
    OnEvent lastFrame(w.ground, QEvent::ChildRemoved, [&](QEvent*) {
        if (seen.last.isNull())
            seen.last = w.onScreen();
    });
    probe.start();
    QElapsedTimer clock;
    clock.start();
    t.Execute();
    seen.ms = clock.elapsed();
    return seen;
}

// A run seen near its start and past midwayAt; runs again (a few times at
// most) while the machine is too busy to show those frames.
Watched runSeenMidway(TransitionWindow& w, TDiagonalTransition& t, qreal midwayAt = 0.5)
{
    Watched seen;
    const auto seenWell = [&] { return !seen.midway.isNull() && seen.startProgress < 0.05; };
    for (int attempt = 0; attempt < 5 && !seenWell(); ++attempt)
        seen = runWatched(w, t, midwayAt);
    EXPECT_TRUE(seenWell()) << "first look at " << seen.startProgress << ", none from " << midwayAt << " to "
                            << midwayAt + kMidwaySpan;
    return seen;
}

std::pair<int, bool> variantOf(const Watched& seen)
{
    const Reading r = read(seen.midway, oldPattern(kRect.size()), newPattern(kRect.size()));
    return {r.corner, r.soft()};
}
}

TEST(DiagonalTransition, ShowsTheOldLookThenADiagonalSplitThenTheNewLookOverItsMilliseconds)
{
    TransitionWindow w;
    TDiagonalTransition t;
    EXPECT_EQ(t.Milliseconds(), 500);
    t.setStyle(1);
    t.setSubStyle(1);
    const QImage oldLook = oldPattern(kRect.size());
    const QImage newLook = newPattern(kRect.size());
    ASSERT_TRUE(sameLook(w.onScreen(), oldLook));

    const Watched seen = runSeenMidway(w, t);

    // The wipe starts from the captured old look, at most a frame or two in.
    const Reading start = read(seen.start, oldLook, newLook);
    EXPECT_EQ(start.mixedPixels, 0);
    EXPECT_GE(start.oldPixels, kRect.width() * kRect.height() * 95 / 100);

    // Midway both looks share the rectangle, split along a diagonal from
    // the top-left corner, and nothing around it is touched.
    const Reading midway = read(seen.midway, oldLook, newLook);
    EXPECT_EQ(midway.corner, 1);
    EXPECT_EQ(midway.mixedPixels, 0);
    EXPECT_GT(midway.newPixels, kRect.width() * kRect.height() / 10) << seen.midwayProgress;
    EXPECT_GT(midway.oldPixels, kRect.width() * kRect.height() / 10) << seen.midwayProgress;
    const QColor ground(200, 200, 200);
    for (int x = 0; x < seen.margin.width(); ++x)
        EXPECT_EQ(seen.margin.pixelColor(x, 0), ground) << x;
    for (int y = 0; y < seen.margin.height(); ++y)
        EXPECT_EQ(seen.margin.pixelColor(seen.margin.width() - 1, y), ground) << y;

    // The last frame is the new look exactly.
    EXPECT_TRUE(sameLook(seen.last, newLook));

    // It took its half second, and not much more.
    EXPECT_GE(seen.ms, 500);
    EXPECT_LT(seen.ms, 1000);

    // The overlay is gone: the ground shows its own content again and
    // follows it.
    EXPECT_EQ(w.overlay(), nullptr);
    EXPECT_TRUE(w.shows(newLook));
    const QImage yellow = plainImage(kRect.size(), qRgb(250, 230, 0));
    w.picture->setImage(yellow);
    EXPECT_TRUE(w.shows(yellow));
}

TEST(DiagonalTransition, EachStyleAndSubStyleWipesAsNamed)
{
    const struct {
        int style;
        int subStyle;
        int corner;
        bool soft;
    } cases[] = {
        {1, 1, 1, false}, {1, 2, 2, false}, {1, 3, 3, false}, {1, 4, 4, false},
        {2, 1, 1, true},  {2, 2, 2, true},  {2, 3, 3, true},  {2, 4, 4, true},
    };
    TransitionWindow w;
    TDiagonalTransition t;
    t.setMilliseconds(150);
    for (const auto& c : cases) {
        t.setStyle(c.style);
        t.setSubStyle(c.subStyle);
        const Watched seen = runSeenMidway(w, t);
        EXPECT_EQ(variantOf(seen), std::make_pair(c.corner, c.soft))
            << "style " << c.style << " sub-style " << c.subStyle << " at " << seen.midwayProgress;
        EXPECT_TRUE(sameLook(seen.last, newPattern(kRect.size())));
    }
}

TEST(DiagonalTransition, WhatIsLeftAtZeroIsPickedAtRandomForEachRun)
{
    const struct {
        int style;
        int subStyle;
        int runs;
        size_t minCorners;  // that many runs leave it out only once in a hundred thousand
    } cases[] = {{0, 0, 20, 3}, {2, 0, 8, 2}, {0, 3, 16, 1}};
    TransitionWindow w;
    TDiagonalTransition t;
    t.setMilliseconds(120);
    for (const auto& c : cases) {
        t.setStyle(c.style);
        t.setSubStyle(c.subStyle);
        std::set<int> corners;
        std::set<bool> softness;
        for (int i = 0; i < c.runs; ++i) {
            const Watched seen = runSeenMidway(w, t, 0.3);
            const auto [corner, soft] = variantOf(seen);
            EXPECT_NE(corner, 0) << "no diagonal wipe at " << seen.midwayProgress;
            corners.insert(corner);
            softness.insert(soft);
        }
        const auto label = testing::Message() << "style " << c.style << " sub-style " << c.subStyle;
        if (c.style == 0)
            EXPECT_EQ(softness.size(), 2u) << label;
        else
            EXPECT_EQ(softness, std::set<bool>{c.style == 2}) << label;
        if (c.subStyle == 0)
            EXPECT_GE(corners.size(), c.minCorners) << label;
        else
            EXPECT_EQ(corners, std::set<int>{c.subStyle}) << label;
    }
}

TEST(DiagonalTransition, StyleAndSubStyleAreClampedToTheirRanges)
{
    TDiagonalTransition t;
    EXPECT_EQ(t.Style(), 0);
    EXPECT_EQ(t.SubStyle(), 0);
    const struct { int set; int style; int subStyle; } cases[] = {{-1, 0, 0}, {2, 2, 2}, {3, 2, 3}, {9, 2, 4}};
    for (const auto& c : cases) {
        t.setStyle(c.set);
        t.setSubStyle(c.set);
        EXPECT_EQ(t.Style(), c.style) << c.set;
        EXPECT_EQ(t.SubStyle(), c.subStyle) << c.set;
    }
}
