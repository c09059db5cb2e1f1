#include "app/exceptions.h"
#include "controls/TTimer.h"
#include "support/recorded_errors.h"
#include "support/event_wait.h"

#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Calls poke every 50 ms from the event loop while it lives.
class Poker {
public:
    explicit Poker(std::function<void()> poke)
    {
        QObject::connect(&timer_, &QTimer::timeout, std::move(poke));
        timer_.start(50);
    }

private:
    QTimer timer_;
};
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
    pump(200);
    EXPECT_EQ(ticks, 0);

    timer.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, 10000);
    timer.setInterval(0);
    ticks = 0;
    pump(200);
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
    Poker enable([&] { timer.setEnabled(true); });
    EXPECT_TRUE(waitUntil([&] { return ticks >= 1; }, 5000));
}

TEST(Timer, ANewIntervalStartsANewPeriod)
{
    TTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](QObject*) { ++ticks; };
    // Every change starts the period again, so a 2-second period set anew every
    // 50 ms never ends.
    bool odd = false;
    {
        Poker change([&] { timer.setInterval((odd = !odd) ? 2000 : 2001); });
        pump(1500);
    }
    EXPECT_EQ(ticks, 0);
    // Setting the same interval changes nothing.
    timer.setInterval(300);
    Poker same([&] { timer.setInterval(300); });
    EXPECT_TRUE(waitUntil([&] { return ticks >= 1; }, 5000));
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
