// The device's additions for listeners: the speed with the pitch kept, skips
// that keep the mode, and a passage played over and over.
#include "support/event_wait.h"
#include "support/test_media.h"

#include "media/MciDevice.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using TestMedia::Kind;

namespace {

// A lesson's MP3 and a clip's MPEG program stream.
const Kind kKinds[] = {Kind::ToneCbr3min, Kind::MpegBarDisc4s};

struct Device {
    MciDevice device;
    explicit Device(Kind kind)
    {
        EXPECT_EQ(device.open(TestMedia::path(kind)), MciDevice::NoError) << TestMedia::info(kind).name;
    }
    bool waitForPosition(std::int64_t ms)
    {
        return waitUntil([&] { return device.position() >= ms; }, 10000);
    }
    // Until the position has run ahead of the clock by factor over at least
    // 400 ms of it. At rate 1 a position never runs ahead of the clock, so
    // this holds only at a faster rate, however loaded the machine.
    bool waitForFaster(double factor)
    {
        QElapsedTimer clock;
        clock.start();
        const std::int64_t from = device.position();
        return waitUntil(
            [&] {
                const qint64 elapsed = clock.elapsed();
                return elapsed >= 400 && double(device.position() - from) > factor * double(elapsed);
            },
            10000);
    }
};

TEST(MediaRate, AppliesAtOnceWithoutAJumpAndStaysForTheNextFile)
{
    for (Kind kind : kKinds) {
        SCOPED_TRACE(TestMedia::info(kind).name);
        Device d(kind);
        const std::int64_t length = d.device.length();
        EXPECT_EQ(d.device.rate(), 1.0);
        ASSERT_EQ(d.device.play(false), MciDevice::NoError);
        ASSERT_TRUE(d.waitForPosition(500));
        const std::int64_t before = d.device.position();
        ASSERT_EQ(d.device.setRate(2.0), MciDevice::NoError);
        const std::int64_t after = d.device.position();
        EXPECT_EQ(d.device.mode(), MciDevice::Mode::Playing);
        // Only the time the change itself took passes: no jump back or on.
        EXPECT_GE(after, before - 30);
        EXPECT_LE(after, before + 300);
        EXPECT_TRUE(d.waitForFaster(1.5));
        EXPECT_EQ(d.device.length(), length) << "positions and lengths stay the file's own";

        // Paused, it stays paused where it was.
        ASSERT_EQ(d.device.pause(), MciDevice::NoError);
        const std::int64_t paused = d.device.position();
        ASSERT_EQ(d.device.setRate(1.0), MciDevice::NoError);
        EXPECT_EQ(d.device.mode(), MciDevice::Mode::Paused);
        EXPECT_NEAR(double(d.device.position()), double(paused), 30);

        // Stopped at the end, it stays there.
        ASSERT_EQ(d.device.seek(length), MciDevice::NoError);
        ASSERT_EQ(d.device.setRate(0.75), MciDevice::NoError);
        EXPECT_EQ(d.device.position(), length);
        EXPECT_EQ(d.device.mode(), MciDevice::Mode::Stopped);

        // Kept for the next file, which plays at it from its start.
        ASSERT_EQ(d.device.setRate(1.5), MciDevice::NoError);
        d.device.close();
        ASSERT_EQ(d.device.open(TestMedia::path(kind)), MciDevice::NoError);
        EXPECT_EQ(d.device.rate(), 1.5);
        EXPECT_EQ(d.device.position(), 0);
        ASSERT_EQ(d.device.play(false), MciDevice::NoError);
        EXPECT_TRUE(d.waitForFaster(1.2));
    }
}

TEST(MediaRate, RefusesRatesOutsideItsRange)
{
    MciDevice device;
    for (double rate : {0.49, 2.01, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(device.setRate(rate), MciDevice::ErrOutOfRange) << rate;
        EXPECT_EQ(device.rate(), 1.0);
    }
    EXPECT_EQ(device.setRate(0.5), MciDevice::NoError) << "closed, it is kept for the next open";
    EXPECT_EQ(device.rate(), 0.5);
}

TEST(MediaSkip, KeepsTheModeAndClampsToTheFile)
{
    for (Kind kind : kKinds) {
        SCOPED_TRACE(TestMedia::info(kind).name);
        Device d(kind);
        const std::int64_t length = d.device.length();
        ASSERT_EQ(d.device.play(true), MciDevice::NoError);
        ASSERT_TRUE(d.waitForPosition(200));
        ASSERT_EQ(d.device.skip(d.device.position() + 2000), MciDevice::NoError);
        EXPECT_EQ(d.device.mode(), MciDevice::Mode::Playing);
        EXPECT_GE(d.device.position(), 2200 - 30);
        EXPECT_LT(d.device.position(), 2200 + 500);
        ASSERT_TRUE(d.waitForPosition(2600)) << "plays on from there";

        ASSERT_EQ(d.device.pause(), MciDevice::NoError);
        ASSERT_EQ(d.device.skip(-5000), MciDevice::NoError);
        EXPECT_EQ(d.device.mode(), MciDevice::Mode::Paused);
        EXPECT_LE(d.device.position(), 30) << "clamped to the start";
        ASSERT_EQ(d.device.skip(length + 30000), MciDevice::NoError);
        EXPECT_EQ(d.device.mode(), MciDevice::Mode::Paused);
        EXPECT_GE(d.device.position(), length - 60) << "clamped to the end";
        EXPECT_LE(d.device.position(), length);

        // Stopped (after a seek), it stands at the new place.
        ASSERT_EQ(d.device.seek(1000), MciDevice::NoError);
        ASSERT_EQ(d.device.skip(1500), MciDevice::NoError);
        EXPECT_EQ(d.device.mode(), MciDevice::Mode::Stopped);
        EXPECT_EQ(d.device.position(), 1500);
    }
    MciDevice closed;
    EXPECT_EQ(closed.skip(0), MciDevice::ErrNotOpen);
}

TEST(MediaLoop, RepeatsThePassageUntilCleared)
{
    for (Kind kind : kKinds) {
        SCOPED_TRACE(TestMedia::info(kind).name);
        Device d(kind);
        EXPECT_EQ(d.device.setLoop(500, 400), MciDevice::ErrOutOfRange);
        EXPECT_EQ(d.device.setLoop(-1, 400), MciDevice::ErrOutOfRange);
        EXPECT_EQ(d.device.setLoop(0, d.device.length() + 1), MciDevice::ErrOutOfRange);
        EXPECT_FALSE(d.device.looping());

        ASSERT_EQ(d.device.play(false), MciDevice::NoError);
        ASSERT_TRUE(d.waitForPosition(1700));
        // The end set at the place now, as a listener sets it: back to the start.
        ASSERT_EQ(d.device.setLoop(1000, 1700), MciDevice::NoError);
        EXPECT_TRUE(d.device.looping());
        EXPECT_EQ(d.device.loopStart(), 1000);
        EXPECT_EQ(d.device.loopEnd(), 1700);
        EXPECT_EQ(d.device.mode(), MciDevice::Mode::Playing);
        EXPECT_LT(d.device.position(), 1300);

        // Three returns, and the position never leaves the passage.
        int returns = 0;
        std::int64_t last = d.device.position();
        std::int64_t lowest = last;
        std::int64_t highest = last;
        ASSERT_TRUE(waitUntil(
            [&] {
                const std::int64_t now = d.device.position();
                if (now < last - 300)
                    ++returns;
                last = now;
                lowest = std::min(lowest, now);
                highest = std::max(highest, now);
                return returns >= 3;
            },
            15000));
        EXPECT_GE(lowest, 1000 - 30);
        EXPECT_LE(highest, 1700 + 60);
        EXPECT_EQ(d.device.mode(), MciDevice::Mode::Playing);

        // Cleared, the play goes on from where it was, past the end.
        const std::int64_t at = d.device.position();
        d.device.clearLoop();
        EXPECT_FALSE(d.device.looping());
        EXPECT_EQ(d.device.loopStart(), -1);
        EXPECT_NEAR(double(d.device.position()), double(at), 100);
        EXPECT_TRUE(d.waitForPosition(2000));
        EXPECT_LT(d.device.position(), 2500);
        EXPECT_EQ(d.device.mode(), MciDevice::Mode::Playing);

        // Another file ends it.
        ASSERT_EQ(d.device.setLoop(100, 300), MciDevice::NoError);
        d.device.close();
        ASSERT_EQ(d.device.open(TestMedia::path(kind)), MciDevice::NoError);
        EXPECT_FALSE(d.device.looping());
    }
}

}
