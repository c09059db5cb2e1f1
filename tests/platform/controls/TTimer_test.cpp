#include "app/exceptions.h"
#include "controls/TTimer.h"
#include "support/recorded_errors.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Runs the event loop for ms milliseconds, calling poke every step.
void runFor(int ms, const std::function<void()>& poke = {}, int step = 50)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (poke)
            poke();
        QTest::qWait(step);
    }
}
}

TEST(Timer, StartsEnabledWithOneSecondAndTicksWhileEnabled)
{
    TTimer timer;
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);

    int ticks = 0;
    timer.OnTimer = [&](QObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    };
    timer.setInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 10000);

    timer.setEnabled(false);
    ticks = 0;
    runFor(200);
    EXPECT_EQ(ticks, 0);

    timer.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, 10000);
    timer.setInterval(0);
    ticks = 0;
    runFor(200);
    EXPECT_EQ(ticks, 0) << "no ticks at interval 0";
    timer.setInterval(-5);
    EXPECT_EQ(timer.Interval(), 0);
}

TEST(Timer, EnablingARunningTimerKeepsItsPeriod)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](QObject*) { ++ticks; };
    timer.setInterval(300);
    // Enabled again every 50 ms: were the period restarted, it would never end.
    runFor(2000, [&] { timer.setEnabled(true); });
    EXPECT_GE(ticks, 1);
}

TEST(Timer, ANewIntervalStartsANewPeriod)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](QObject*) { ++ticks; };
    // Every change starts the period again, so a 2-second period set anew every
    // 50 ms never ends.
    bool odd = false;
    runFor(1500, [&] { timer.setInterval((odd = !odd) ? 2000 : 2001); });
    EXPECT_EQ(ticks, 0);
    // Setting the same interval changes nothing.
    timer.setInterval(300);
    runFor(2000, [&] { timer.setInterval(300); });
    EXPECT_GE(ticks, 1);
}

TEST(Timer, FailureInATickIsShownAndTheTimerRunsOn)
{
    RecordedErrors::clear();
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](QObject*) {
        ++ticks;
        throw EMCIDeviceError("No MCI device open");
    };
    timer.setInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 10000);
    timer.setEnabled(false);
    const QStringList messages = RecordedErrors::take();
    EXPECT_EQ(messages.size(), ticks);
    EXPECT_EQ(messages.front(), "No MCI device open");
}
