// Random pointer and key events over the viewer's window on the sample disc:
// the program stays alive, its event loop never stalls, and it keeps no more
// threads or open files at the end than after the first visit of each page.
// Error boxes may come (a random click can ask for a clip mid-change); they
// are recorded and counted.
//
// Replay a run, or explore another: KESTRUN_MONKEY_SEED=<seed>
// KESTRUN_MONKEY_EVENTS=<count> build/tests/viewer/viewer_monkey_tests (the
// seed is printed first and in every failure).
#include "viewer_forms.h"

#include "support/monkey.h"
#include "support/recorded_errors.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>

using namespace ViewerForms;

namespace {

constexpr std::uint32_t kSeed = 20261;
constexpr int kDefaultEvents = 2000;
// Every so many events (at most this many, and at least eight times a run)
// the monkey goes back to the menu and into the next page in turn, so every
// page gets its share whatever the random clicks find, in a short run too.
constexpr int kSteerEvery = 250;
constexpr qint64 kStallMs = 2000;
// Threads and descriptors the players and the system's libraries may still
// hold in passing (an idle worker thread, a font file).
constexpr int kThreadTolerance = 4;
constexpr int kFdTolerance = 4;

const TPage kPages[] = {pgLessons, pgGallery, pgBooks, pgAbout};

}

TEST(ViewerMonkey, RandomEventsOverEveryPage)
{
    const Monkey::Run run = Monkey::runFromEnvironment(kSeed, kDefaultEvents);
    const std::string replay = Monkey::replayHint(run);
    ScopedCwd in(discRoot());
    RecordedErrors::clear();
    // The exit button only hides the window here: the monkey shows it again.
    const bool quitOnClose = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);

    auto form = ViewerPages::start();
    // The gallery's wipes follow from the run's seed too.
    form->Transition1->seedVariants(run.seed);
    Monkey::Driver monkey(run.seed);

    // Warm-up: every page once, back on the menu, the players settled.
    for (const TPage page : kPages) {
        ViewerPages::enter(*form, page);
        pump(200);
    }
    ViewerPages::backToMenu(*form);
    // Counted with the menu's music playing, as at the end: its pipeline's
    // threads and files are there both times (a sample between two of its
    // loops, or before its first, would count one pipeline less).
    const auto musicPlaying = [&] {
        return form->MediaPlayer1->isOpen() && form->MediaPlayer1->Mode() == mpPlaying && form->MediaPlayer1->Position() > 0;
    };
    ASSERT_TRUE(waitUntil(musicPlaying, 10000)) << "the menu's music plays";
    const Monkey::Resources warm = Monkey::resources();
    const int warmErrors = int(RecordedErrors::take().size());

    std::array<int, 5> eventsOnPage {};
    int reshown = 0;
    const int steerEvery = std::max(1, std::min(kSteerEvery, run.events / 8));
    int steered = 0;
    Monkey::Loop loop;
    loop.window = [&]() -> QWidget* {
        if (!form->isVisible()) {
            // The exit button: the window is back as the program starts it again.
            ++reshown;
            form->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get())) << replay;
        }
        return form.get();
    };
    loop.before = [&](int i) {
        if (i % steerEvery == steerEvery - 1)
            ViewerPages::enter(*form, kPages[steered++ % 4]);
    };
    loop.after = [&] { ++eventsOnPage[size_t(form->Notebook1->PageIndex())]; };
    Monkey::Tally tally;
    Monkey::runLoop(monkey, run, loop, kStallMs, tally);
    if (HasFatalFailure())
        return;

    if (!form->isVisible()) {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Where the warm-up left it: on the menu, the players settled.
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton);
    QTest::mouseRelease(form->windowHandle(), Qt::RightButton);
    ViewerPages::backToMenu(*form);
    // A lesson left by the exit button stays open in a window the test shows
    // again (a user would start the program anew): closed, as at the warm-up.
    form->MediaPlayer2->Close();
    // The players' threads and files go as their pipelines end.
    waitUntil([&] { return musicPlaying() && Monkey::resources().settledAt(warm, kThreadTolerance, kFdTolerance); }, 10000);
    const Monkey::Resources end = Monkey::resources();
    tally.errors += int(RecordedErrors::take().size());

    std::cout << "viewer monkey: " << run.events << " events in " << tally.elapsedMs << " ms; events on menu, "
              << "lessons, gallery, books, about: " << eventsOnPage[0] << ", " << eventsOnPage[1] << ", "
              << eventsOnPage[2] << ", " << eventsOnPage[3] << ", " << eventsOnPage[4] << "; error boxes "
              << tally.errors << " (warm-up " << warmErrors << "); shown again after exit " << reshown
              << "; context menus closed " << monkey.popupsClosed() << "; longest loop gap " << tally.longestGapMs
              << " ms; threads " << warm.threads << " -> " << end.threads << ", open files " << warm.fds << " -> "
              << end.fds << std::endl;

    for (int page = 0; page < 5; ++page)
        EXPECT_GT(eventsOnPage[size_t(page)], 0) << "page " << page << " never reached; " << replay;
    EXPECT_TRUE(end.settledAt(warm, kThreadTolerance, kFdTolerance))
        << "threads " << warm.threads << " -> " << end.threads << ", open files " << warm.fds << " -> " << end.fds
        << "; " << replay;
    EXPECT_EQ(warmErrors, 0) << "the sample disc is whole";
    QApplication::setQuitOnLastWindowClosed(quitOnClose);
}
