// Random pointer and key events over the viewer's window on the sample disc:
// the program stays alive, its event loop never stalls, and it keeps no more
// threads or open files at the end than after the first visit of each page.
// Error boxes may come (a random click can ask for a clip mid-change); they
// are recorded and counted.
//
// Replay a run: KESTRUN_MONKEY_SEED=<seed> KESTRUN_MONKEY_EVENTS=<count>
// build/tests/viewer/viewer_monkey_tests (the seed is printed first and in
// every failure).
#include "viewer_forms.h"

#include "support/monkey.h"
#include "support/recorded_errors.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>

using namespace ViewerForms;

namespace {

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

TSpeedButton* returnButton(TForm1& form)
{
    switch (form.Notebook1->PageIndex()) {
    case pgLessons: return form.SpeedButton15;
    case pgGallery: return form.SpeedButton16;
    case pgBooks: return form.SpeedButton17;
    case pgAbout: return form.SpeedButton18;
    default: return nullptr;
    }
}

// Back to the menu by its return button, then into page 1 to 4 by its item.
void enterPage(TForm1& form, int page)
{
    if (TSpeedButton* back = returnButton(form))
        Monkey::Driver::click(back);
    TImage* items[] = {form.Image2, form.Image3, form.Image4, form.Image5};
    Monkey::Driver::click(items[page - 1]);
}

void backToMenu(TForm1& form)
{
    if (TSpeedButton* back = returnButton(form))
        Monkey::Driver::click(back);
}

}

TEST(ViewerMonkey, RandomEventsOverEveryPage)
{
    const Monkey::Run run = Monkey::runFromEnvironment(kDefaultEvents);
    const std::string replay = Monkey::replayHint(run);
    ScopedCwd in(discRoot());
    RecordedErrors::clear();
    // The exit button only hides the window here: the monkey shows it again.
    const bool quitOnClose = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);

    auto form = ViewerPages::start();
    Monkey::Driver monkey(run.seed);

    // Warm-up: every page once, back on the menu, the players settled.
    for (int page = 1; page <= 4; ++page) {
        enterPage(*form, page);
        pump(200);
    }
    backToMenu(*form);
    pump(500);
    const Monkey::Resources warm = Monkey::resources();
    const int warmErrors = int(RecordedErrors::take().size());

    Monkey::StallWatch stalls;
    QElapsedTimer clock;
    clock.start();
    std::array<int, 5> eventsOnPage {};
    int reshown = 0;
    int errors = 0;
    const int steerEvery = std::max(1, std::min(kSteerEvery, run.events / 8));
    int steered = 0;
    for (int i = 0; i < run.events; ++i) {
        if (!form->isVisible()) {
            // The exit button: the window is back as the program starts it again.
            ++reshown;
            stalls.pause();
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get())) << replay;
            stalls.resume();
        }
        if (i % steerEvery == steerEvery - 1)
            enterPage(*form, 1 + steered++ % 4);
        monkey.step(form.get());
        ++eventsOnPage[size_t(form->Notebook1->PageIndex())];
        errors += int(RecordedErrors::take().size());
        // Now and then the clips, lessons and timers run on for a moment.
        if (monkey.random()() % 20 == 0)
            pump(int(monkey.random()() % 30));
        ASSERT_LE(stalls.longestGapMs(), kStallMs) << "event loop stalled before event " << i << "; " << replay
                                                   << "\nlast events:\n" << monkey.recent().toStdString();
    }
    const qint64 elapsed = clock.elapsed();

    if (!form->isVisible()) {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Where the warm-up left it: on the menu, the players settled.
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton);
    QTest::mouseRelease(form->windowHandle(), Qt::RightButton);
    backToMenu(*form);
    pump(500);
    const Monkey::Resources end = Monkey::resources();
    errors += int(RecordedErrors::take().size());

    std::cout << "viewer monkey: " << run.events << " events in " << elapsed << " ms; events on menu, lessons, "
              << "gallery, books, about: " << eventsOnPage[0] << ", " << eventsOnPage[1] << ", " << eventsOnPage[2]
              << ", " << eventsOnPage[3] << ", " << eventsOnPage[4] << "; error boxes " << errors << " (warm-up "
              << warmErrors << "); shown again after exit " << reshown << "; context menus closed "
              << monkey.popupsClosed() << "; longest loop gap " << stalls.longestGapMs() << " ms; threads "
              << warm.threads << " -> " << end.threads << ", open files " << warm.fds << " -> " << end.fds
              << std::endl;

    for (int page = 0; page < 5; ++page)
        EXPECT_GT(eventsOnPage[size_t(page)], 0) << "page " << page << " never reached; " << replay;
    EXPECT_LE(end.threads, warm.threads + kThreadTolerance) << replay;
    EXPECT_LE(end.fds, warm.fds + kFdTolerance) << replay;
    EXPECT_EQ(warmErrors, 0) << "the sample disc is whole";
    QApplication::setQuitOnLastWindowClosed(quitOnClose);
}
