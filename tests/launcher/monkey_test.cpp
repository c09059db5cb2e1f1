// Random pointer and key events over the launcher's window. The window ends
// at the run click, the close button or a double click on the picture; the
// monkey then builds a new one, as a user starting the program again. The
// viewer it starts is the recording stand-in, which only notes its start.
//
// Replay a run, or explore another: KESTRUN_MONKEY_SEED=<seed>
// KESTRUN_MONKEY_EVENTS=<count> build/tests/launcher/launcher_monkey_tests
// (the seed is printed first and in every failure).
#include "launcher/Unit2.h"

#include "controls/TImage.h"
#include "launcher_content.h"
#include "support/user_input.h"
#include "support/event_wait.h"
#include "support/monkey.h"
#include "support/recorded_errors.h"
#include "support/scoped.h"
#include "support/test_media.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

constexpr std::uint32_t kSeed = 20262;
constexpr int kDefaultEvents = 1000;
constexpr qint64 kStallMs = 2000;
constexpr int kThreadTolerance = 4;
constexpr int kFdTolerance = 4;

std::unique_ptr<TForm1> startLauncher()
{
    auto form = std::make_unique<TForm1>();
    user::showActive(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
}

}

TEST(LauncherMonkey, RandomEventsOverTheWindow)
{
    const Monkey::Run run = Monkey::runFromEnvironment(kSeed, kDefaultEvents);
    const std::string replay = Monkey::replayHint(run);
    TestMedia::startSilentMedia();
    QTemporaryDir content;
    QTemporaryDir scratch;
    ASSERT_TRUE(content.isValid() && scratch.isValid());
    ASSERT_TRUE(LauncherContent::writeAll(content.path(), 600));
    ASSERT_TRUE(QFile::copy(QStringLiteral(RECORDER_PATH), content.filePath(QStringLiteral("Kestrav.dll"))));
    ScopedCwd cwd(content.path());
    const QString record = scratch.filePath(QStringLiteral("record"));
    ScopedEnv recording("KESTRUN_TEST_RECORD", QFile::encodeName(record));
    RecordedErrors::clear();
    const bool quitOnClose = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);

    Monkey::Driver monkey(run.seed);
    // Warm-up: one window ended by the run click, the next one shown.
    auto form = startLauncher();
    user::click(form->Image4);
    ASSERT_FALSE(form->isVisible());
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(record); }, 10000)) << "the viewer was started";
    form = startLauncher();
    pump(300);
    const Monkey::Resources warm = Monkey::resources();

    int windows = 1;
    Monkey::Loop loop;
    loop.window = [&]() -> QWidget* {
        if (!form->isVisible()) {
            // Ended: a user starts the program again.
            form.reset();
            form = startLauncher();
            ++windows;
        }
        return form.get();
    };
    Monkey::Tally tally;
    Monkey::runLoop(monkey, run, loop, kStallMs, tally);
    if (HasFatalFailure())
        return;

    // As after the warm-up: one window showing, its sound playing.
    form.reset();
    form = startLauncher();
    // The players' threads and files go as their pipelines end.
    waitUntil([&] { return Monkey::resources().settledAt(warm, kThreadTolerance, kFdTolerance); }, 5000);
    const Monkey::Resources end = Monkey::resources();
    tally.errors += int(RecordedErrors::take().size());
    form.reset();

    std::cout << "launcher monkey: " << run.events << " events in " << tally.elapsedMs << " ms; windows " << windows
              << "; error boxes " << tally.errors << "; context menus closed " << monkey.popupsClosed()
              << "; longest loop gap " << tally.longestGapMs << " ms; threads " << warm.threads << " -> "
              << end.threads << ", open files " << warm.fds << " -> " << end.fds << std::endl;
    EXPECT_GT(windows, 1) << "the monkey ended a window; " << replay;
    EXPECT_EQ(tally.errors, 0) << "the launcher's content is whole; " << replay;
    EXPECT_TRUE(end.settledAt(warm, kThreadTolerance, kFdTolerance))
        << "threads " << warm.threads << " -> " << end.threads << ", open files " << warm.fds << " -> " << end.fds
        << "; " << replay;
    QApplication::setQuitOnLastWindowClosed(quitOnClose);
}
