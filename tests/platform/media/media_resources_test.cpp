// Opening and closing devices leaves nothing behind: no GStreamer object
// (counted by GStreamer's own leaks tracer), no thread, no open file, and
// under AddressSanitizer no memory that nothing reaches any more.
#include "support/event_wait.h"
#include "support/gst_leaks.h"
#include "support/sanitizer.h"
#include "support/test_media.h"

#include "controls/TMediaPlayer.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using TestMedia::Kind;

namespace {

// GStreamer reads its tracers as it starts, which is after this.
const bool kLeaksTracer = GstLeaks::enable();

TEST(MediaResources, OpenAndCloseCyclesLeaveNoObjectsThreadsOrFilesBehind)
{
    ASSERT_TRUE(kLeaksTracer);
    QWidget display;
    display.resize(200, 150);
    const QString sound = TestMedia::path(Kind::ToneCbr1s), clip = TestMedia::path(Kind::MpegRedWithAudio1s);
    auto cycle = [&](int n) {
        for (int i = 0; i < n; ++i) {
            auto mp = std::make_unique<TMediaPlayer>();
            mp->setDisplay(&display);
            mp->setFileName(i % 2 ? clip : sound);
            mp->Open();
            if (i % 10 == 0) {
                mp->Play();
                waitUntil([&] { return mp->Position() > 0; }, 5000);
            }
            if (i % 3 == 0)
                mp->Close();
            // otherwise destroying the player closes its device
        }
    };
    ASSERT_TRUE(GstLeaks::running()) << "GStreamer's leaks tracer is not running";

    cycle(20); // GStreamer's registry, plugins and thread pools settle first
    // The last pipeline's threads and objects go on their own time.
    GstLeaks::Counts before = GstLeaks::live();
    waitUntil([&] {
        const GstLeaks::Counts now = GstLeaks::live();
        const bool settled = now == before;
        before = now;
        return settled && TestMedia::threadCount() > 0;
    }, 5000);
    const int threads = TestMedia::threadCount();
    const int fds = TestMedia::openFdCount();

    cycle(200);
    // Under load the last pipelines may still be on their way out: a real
    // leak never goes.
    waitUntil([&] {
        return GstLeaks::grown(before, GstLeaks::live()).empty() && TestMedia::threadCount() <= threads + 2
            && TestMedia::openFdCount() == fds;
    }, 10000);
    EXPECT_EQ(GstLeaks::grown(before, GstLeaks::live()), GstLeaks::Counts{});
    RecordProperty("thread_growth", TestMedia::threadCount() - threads);
    RecordProperty("fd_growth", TestMedia::openFdCount() - fds);
    // GLib keeps up to a few idle pool threads for reuse.
    EXPECT_LE(TestMedia::threadCount(), threads + 2);
    EXPECT_EQ(TestMedia::openFdCount(), fds);
    EXPECT_FALSE(unreachableMemoryFound());
}

}
