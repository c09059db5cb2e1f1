// The listeners' additions to the media device, each measured on the audio
// a clocked null sink is handed, beside plain GStreamer doing the same on the
// same three-minute MP3 in the same run:
//   skip while playing     the skip's call to the first buffer at the new
//                          place; anchor: a flushing accurate seek
//   speed change           the jump in the stream's time and the longest gap
//                          in the sink's clock time across a change of rate
//                          while playing; anchor: the same seek with the
//                          rate on a bare pipeline with scaletempo
//   repeated passage       how far each return from the end lands from the
//                          start, over 50 returns; anchor: a bare pipeline
//                          that seeks back (flushing, accurate) when its
//                          position, read every 5 ms, reaches the end
#include "bench_media.h"
#include "figures.h"
#include "media/MciDevice.h"
#include "media/audio_output.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gst/base/gstbasesink.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <mutex>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What the sink was handed, buffer by buffer.
struct Played {
    Clock::time_point at;       // when the sink rendered it
    gint64 streamStart;         // stream time, ns
    gint64 streamEnd;
    gint64 clockStart;          // the pipeline clock's time it was due at, ns
    gint64 clockEnd;
};

struct Recorder {
    std::mutex mutex;
    std::vector<Played> played;

    void clear()
    {
        std::lock_guard lock(mutex);
        played.clear();
    }
    std::vector<Played> take()
    {
        std::lock_guard lock(mutex);
        return played;
    }
};
Recorder recorder;

void onHandoff(GstElement* sink, GstBuffer* buffer, GstPad*, gpointer)
{
    const GstSegment* segment = &GST_BASE_SINK(sink)->segment;
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    const GstClockTime duration = GST_BUFFER_DURATION(buffer);
    if (!GST_CLOCK_TIME_IS_VALID(pts) || !GST_CLOCK_TIME_IS_VALID(duration))
        return;
    const gint64 base = gint64(gst_element_get_base_time(sink));
    Played p;
    p.at = Clock::now();
    p.streamStart = gint64(gst_segment_to_stream_time(segment, GST_FORMAT_TIME, pts));
    p.streamEnd = gint64(gst_segment_to_stream_time(segment, GST_FORMAT_TIME, pts + duration));
    p.clockStart = base + gint64(gst_segment_to_running_time(segment, GST_FORMAT_TIME, pts));
    p.clockEnd = base + gint64(gst_segment_to_running_time(segment, GST_FORMAT_TIME, pts + duration));
    std::lock_guard lock(recorder.mutex);
    recorder.played.push_back(p);
}

GstElement* recordingSink()
{
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(sink, "sync", TRUE, "signal-handoffs", TRUE, nullptr);
    g_signal_connect(sink, "handoff", G_CALLBACK(onHandoff), nullptr);
    return sink;
}

// filesrc ! decodebin ! audioconvert ! scaletempo ! audioconvert !
// audioresample ! the recording sink, playing.
GstElement* barePipeline(const QString& path)
{
    GError* error = nullptr;
    const QByteArray launch = "filesrc location=\"" + QFile::encodeName(path)
        + "\" ! decodebin ! audioconvert ! scaletempo ! audioconvert ! audioresample ! fakesink name=out";
    GstElement* p = gst_parse_launch(launch.constData(), &error);
    g_clear_error(&error);
    GstElement* out = gst_bin_get_by_name(GST_BIN(p), "out");
    g_object_set(out, "sync", TRUE, "signal-handoffs", TRUE, nullptr);
    g_signal_connect(out, "handoff", G_CALLBACK(onHandoff), nullptr);
    gst_object_unref(out);
    gst_element_set_state(p, GST_STATE_PLAYING);
    gst_element_get_state(p, nullptr, nullptr, GST_CLOCK_TIME_NONE);
    return p;
}

void waitMs(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Until the sink renders a buffer within 50 ms of targetNs; when.
Clock::time_point firstAt(gint64 targetNs)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        {
            std::lock_guard lock(recorder.mutex);
            for (const Played& p : recorder.played)
                if (std::llabs(p.streamStart - targetNs) < 50 * GST_MSECOND)
                    return p.at;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return deadline;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Targets at least 10 s from each other, in the first two and a half minutes.
std::vector<gint64> skipTargets(int n)
{
    std::mt19937 random(7);
    std::vector<gint64> targets;
    gint64 last = 0;
    while (int(targets.size()) < n) {
        const gint64 t = std::uniform_int_distribution<gint64>(5, 150)(random) * GST_SECOND;
        if (std::llabs(t - last) < 10 * GST_SECOND)
            continue;
        targets.push_back(t);
        last = t;
    }
    return targets;
}

void skipBench(const QString& path)
{
    const std::vector<gint64> targets = skipTargets(30);
    std::vector<double> ours, bare;
    MciDevice device;
    device.open(path);
    device.play(false);
    waitMs(300);
    GstElement* p = barePipeline(path);
    waitMs(300);
    for (gint64 target : targets) {
        // In turn, so both see the same load.
        recorder.clear();
        const auto t0 = Clock::now();
        device.skip(target / GST_MSECOND);
        ours.push_back(ms(firstAt(target) - t0));
        waitMs(100);
    }
    device.close();
    for (gint64 target : targets) {
        recorder.clear();
        const auto t0 = Clock::now();
        gst_element_seek_simple(p, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), target);
        bare.push_back(ms(firstAt(target) - t0));
        waitMs(100);
    }
    gst_element_set_state(p, GST_STATE_NULL);
    gst_object_unref(p);
    std::printf("skip: ours median %.2f ms, bare median %.2f ms over %zu skips\n", median(ours), median(bare),
                targets.size());
    printFigure("skip while playing: the skip to the first sample there (anchor: bare flushing accurate seek)",
                median(ours), median(bare), "ms", "ratio<=1.2");
}

// Across a change of rate: how far the first buffer after it starts from
// the position when it was asked for (the position's jump), and how long
// after the ask the sink's clock has it due (the gap: the buffer playing at
// the ask is cut off there by the flush).
struct Change {
    double jumpMs;
    double gapMs;
};

gint64 clockNow()
{
    GstClock* clock = gst_system_clock_obtain();
    const gint64 now = gint64(gst_clock_get_time(clock));
    gst_object_unref(clock);
    return now;
}

Change across(const std::vector<Played>& played, Clock::time_point askedAt, gint64 askedClock, gint64 positionNs)
{
    for (const Played& b : played)
        if (b.at >= askedAt)
            return {std::abs(double(b.streamStart - positionNs) / GST_MSECOND),
                    std::max(0.0, double(b.clockStart - askedClock) / GST_MSECOND)};
    return {1e9, 1e9};
}

void speedBench(const QString& path)
{
    const double rates[] = {1.1, 1.5, 2.0, 0.75, 0.5, 1.25, 0.9, 1.0};
    std::vector<double> oursJump, oursGap, bareJump, bareGap;
    MciDevice device;
    device.open(path);
    device.play(false);
    waitMs(500);
    for (int round = 0; round < 3; ++round)
        for (double rate : rates) {
            recorder.clear();
            waitMs(300);
            const std::int64_t position = device.position();
            const gint64 askedClock = clockNow();
            const auto at = Clock::now();
            device.setRate(rate);
            waitMs(400);
            const Change c = across(recorder.take(), at, askedClock, position * GST_MSECOND);
            oursJump.push_back(c.jumpMs);
            oursGap.push_back(c.gapMs);
        }
    device.close();
    GstElement* p = barePipeline(path);
    waitMs(500);
    for (int round = 0; round < 3; ++round)
        for (double rate : rates) {
            recorder.clear();
            waitMs(300);
            gint64 pos = 0;
            gst_element_query_position(p, GST_FORMAT_TIME, &pos);
            const gint64 askedClock = clockNow();
            const auto at = Clock::now();
            gst_element_seek(p, rate, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                             GST_SEEK_TYPE_SET, pos, GST_SEEK_TYPE_SET, GST_CLOCK_TIME_NONE);
            gst_element_get_state(p, nullptr, nullptr, GST_CLOCK_TIME_NONE);
            waitMs(400);
            const Change c = across(recorder.take(), at, askedClock, pos);
            bareJump.push_back(c.jumpMs);
            bareGap.push_back(c.gapMs);
        }
    gst_element_set_state(p, GST_STATE_NULL);
    gst_object_unref(p);
    const auto worst = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    std::printf("speed: ours jump median %.2f worst %.2f, gap median %.2f worst %.2f; bare jump worst %.2f gap worst %.2f\n",
                median(oursJump), worst(oursJump), median(oursGap), worst(oursGap), worst(bareJump), worst(bareGap));
    printFigure("speed change: worst jump of the position (anchor: bare rate seek)", worst(oursJump), worst(bareJump),
                "ms", "ours<=50");
    printFigure("speed change: worst gap in the output (anchor: bare rate seek)", worst(oursGap), worst(bareGap), "ms",
                "ours<=50");
}

// The returns of a loop from startNs: the first buffer of each jump back,
// how far its start lies from startNs.
std::vector<double> returns(const std::vector<Played>& played, gint64 startNs)
{
    std::vector<double> distances;
    for (std::size_t i = 1; i < played.size(); ++i)
        if (played[i].streamStart < played[i - 1].streamStart - 100 * GST_MSECOND)
            distances.push_back(std::abs(double(played[i].streamStart - startNs) / GST_MSECOND));
    return distances;
}

void loopBench(const QString& path)
{
    constexpr int kReturns = 50;
    constexpr gint64 kStart = 20 * GST_SECOND;
    constexpr gint64 kEnd = kStart + 300 * GST_MSECOND;
    MciDevice device;
    device.open(path);
    device.play(false);
    waitMs(200);
    recorder.clear();
    device.setLoop(kStart / GST_MSECOND, kEnd / GST_MSECOND);
    std::vector<double> ours;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (int((ours = returns(recorder.take(), kStart)).size()) < kReturns && Clock::now() < deadline)
        waitMs(50);
    device.close();

    GstElement* p = barePipeline(path);
    gst_element_seek_simple(p, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), kStart);
    gst_element_get_state(p, nullptr, nullptr, GST_CLOCK_TIME_NONE);
    recorder.clear();
    std::vector<double> bare;
    const auto bareDeadline = Clock::now() + std::chrono::seconds(60);
    while (int((bare = returns(recorder.take(), kStart)).size()) < kReturns && Clock::now() < bareDeadline) {
        gint64 pos = 0;
        if (gst_element_query_position(p, GST_FORMAT_TIME, &pos) && pos >= kEnd) {
            gst_element_seek_simple(p, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                    kStart);
            gst_element_get_state(p, nullptr, nullptr, GST_CLOCK_TIME_NONE);
        }
        waitMs(5);
    }
    gst_element_set_state(p, GST_STATE_NULL);
    gst_object_unref(p);
    ours.resize(std::min<std::size_t>(ours.size(), kReturns));
    bare.resize(std::min<std::size_t>(bare.size(), kReturns));
    const auto worst = [](const std::vector<double>& v) { return v.empty() ? 1e9 : *std::max_element(v.begin(), v.end()); };
    std::printf("loop: %zu returns, ours median %.2f worst %.2f ms from the start; bare %zu returns, median %.2f worst %.2f\n",
                ours.size(), median(ours), worst(ours), bare.size(), median(bare), worst(bare));
    if (ours.size() < std::size_t(kReturns))
        std::printf("loop: only %zu returns within a minute\n", ours.size());
    printFigure("repeated passage: median return from its start, 50 returns (anchor: bare seek at the end)",
                ours.size() < std::size_t(kReturns) ? 1e9 : median(ours), median(bare), "ms", "ours<=20");
    printFigure("repeated passage: worst return from its start (anchor: bare seek at the end)", worst(ours),
                worst(bare), "ms", "ours<=60");
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    gst_init(&argc, &argv);
    AudioOutput::setFactory(&recordingSink);
    const QString path = BenchMedia::mp3(false, 3);
    {
        // Plugins loaded before anything is timed.
        MciDevice warmUp;
        warmUp.open(path);
    }
    skipBench(path);
    speedBench(path);
    loopBench(path);
    return 0;
}
