// Long runs of the viewer: the menu music looping hundreds of times, and
// hundreds of round trips through every page. GStreamer's objects (its
// leaks tracer), threads and open files are sampled along the way and must
// stay flat once the first rounds have warmed the caches; resident memory is
// sampled and printed beside them, each curve's first and last points (the
// benchmarks measure memory; under AddressSanitizer, LeakSanitizer looks for
// memory nothing reaches). Several minutes: labelled "soak" and left out of the default run
// (ctest --test-dir build -L soak runs it).
#include "viewer_forms.h"

#include "support/gst_leaks.h"
#include "support/monkey.h"
#include "support/sanitizer.h"
#include "support/recorded_errors.h"
#include "support/test_media.h"
#include "support/user_input.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

using namespace ViewerForms;

namespace {

// GStreamer reads its tracers as it starts, which is after this.
const bool kLeaksTracer = GstLeaks::enable();

struct Point {
    int round;
    std::int64_t rssKb;
    int threads;
    int fds;
    GstLeaks::Counts objects;
};

Point sample(int round)
{
    return {round, TestMedia::residentKb(), TestMedia::threadCount(), TestMedia::openFdCount(), GstLeaks::live()};
}

// Growth allowed between the sample after the warm-up and the last one: an
// idle worker thread or font file, far below what a leak of one pipeline per
// round would add up to.
constexpr int kThreadTolerance = 3;
constexpr int kFdTolerance = 3;

// The curve's first point, the one after the warm-up and the last.
void report(const char* what, const std::vector<Point>& curve, size_t warmIndex)
{
    std::cout << what << ":";
    for (const Point& p : {curve.front(), curve.at(warmIndex), curve.back()})
        std::cout << " [round " << p.round << ": resident " << p.rssKb << " kB, threads " << p.threads
                  << ", open files " << p.fds << "]";
    std::cout << std::endl;
}

void expectFlat(const std::vector<Point>& curve, size_t warmIndex)
{
    ASSERT_GT(curve.size(), warmIndex + 1);
    const Point& warm = curve[warmIndex];
    const Point& last = curve.back();
    ASSERT_TRUE(kLeaksTracer && GstLeaks::running());
    EXPECT_EQ(GstLeaks::grown(warm.objects, last.objects), GstLeaks::Counts{}) << "GStreamer objects after round " << warm.round;
    EXPECT_FALSE(unreachableMemoryFound());
    EXPECT_LE(last.threads, warm.threads + kThreadTolerance) << "threads after round " << warm.round;
    EXPECT_LE(last.fds, warm.fds + kFdTolerance) << "open files after round " << warm.round;
}

void clickRow(TValueListEditor* list, int row)
{
    const QRect cell = list->cellRect(1, row);
    ASSERT_FALSE(cell.isEmpty()) << row;
    QWidget* top = list->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(top, cell.center()));
    QCoreApplication::processEvents();
}

}

TEST(ViewerSoak, MenuMusicLoops500Times)
{
    constexpr int kLoops = 500;
    constexpr int kSampleEvery = 25;
    SmallTree tree(SmallTree::All & ~SmallTree::Music);
    QString why;
    ASSERT_TRUE(QDir(tree.root()).mkpath(QStringLiteral("dorvtarh")));
    ASSERT_TRUE(TestMedia::writeQuietTone(QDir(tree.root()).filePath(QStringLiteral("dorvtarh/allah.mp3")), 0.2, &why))
        << why.toStdString();
    ScopedCwd in(tree.root());
    RecordedErrors::clear();
    auto form = ViewerPages::start();
    NotifyLog log(*form);

    QElapsedTimer clock;
    clock.start();
    std::vector<Point> curve {sample(0)};
    for (int loops = kSampleEvery; loops <= kLoops; loops += kSampleEvery) {
        ASSERT_TRUE(waitUntil([&] { return log.count(nvSuccessful) >= loops; }, 60000))
            << "loop " << log.count(nvSuccessful) << " of " << loops;
        curve.push_back(sample(loops));
    }
    std::cout << kLoops << " loops in " << clock.elapsed() << " ms" << std::endl;
    // Every end started the music again from its beginning.
    EXPECT_EQ(log.count(nvFailure), 0);
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
    report("menu music", curve, 2);
    expectFlat(curve, 2);
}

TEST(ViewerSoak, RoundTripsThroughEveryPage)
{
    constexpr int kRounds = 200;
    constexpr int kSampleEvery = 10;
    ScopedCwd in(discRoot());
    RecordedErrors::clear();
    auto form = ViewerPages::start();
    QElapsedTimer clock;
    clock.start();
    std::vector<Point> curve {sample(0)};
    for (int round = 1; round <= kRounds; ++round) {
        // A lesson, playing for a moment.
        user::click(form->Image2);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgLessons);
        clickRow(form->ValueListEditor1, 1 + round % std::max(1, form->ValueListEditor1->RowCount() - 1));
        ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer2->Position() > 0; }, 10000)) << "round " << round;
        user::click(form->SpeedButton15);

        // The next picture with its wipe, then a video clip.
        user::click(form->Image3);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgGallery);
        user::click(form->SpeedButton4);
        pump(50);
        user::click(form->SpeedButton9);
        ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer1->Position() > 0; }, 10000)) << "round " << round;
        user::click(form->SpeedButton16);

        // A book.
        user::click(form->Image4);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgBooks);
        clickRow(form->ValueListEditor2, 1 + round % std::max(1, form->ValueListEditor2->RowCount() - 1));
        user::click(form->SpeedButton17);

        // An about text.
        user::click(form->Image5);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgAbout);
        TSpeedButton* texts[] = {form->SpeedButton19, form->SpeedButton20, form->SpeedButton21};
        user::click(texts[round % 3]);
        user::click(form->SpeedButton18);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);

        const QStringList errors = RecordedErrors::take();
        ASSERT_TRUE(errors.isEmpty()) << "round " << round << ": " << errors.join(u'\n').toStdString();
        if (round % kSampleEvery == 0) {
            pump(200);
            curve.push_back(sample(round));
        }
    }
    std::cout << kRounds << " round trips in " << clock.elapsed() << " ms" << std::endl;
    report("round trips", curve, 2);
    expectFlat(curve, 2);
}
