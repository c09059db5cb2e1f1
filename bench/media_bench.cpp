// Media device figures, each beside plain GStreamer doing the same in the
// same run:
//   Open/<file>          our open (prerolled, exact length known) of an MP3
//   BarePreroll/<file>   filesrc ! decodebin ! audioconvert ! audioresample !
//                        fakesink prerolled, with the same decoder ranks
//   FrameScan/<file>     the MP3 frame-header scan alone, file cached
//   Seek/...             a seek while playing, ours (stands still after it)
//                        and GStreamer's flushing accurate seek, playing on
//                        (bare-gstreamer-while-playing) or, as ours, paused
//                        first and standing still prerolled at the target
//                        (bare-gstreamer-to-paused: the goal's anchor)
//   .../mpeg-5s          the same for a video clip as the sample disc's: the
//                        bare pipeline converts pictures as ours does; its
//                        seek shows the next key picture, ours decodes from
//                        the one before the target
// Audio goes to a clocked fakesink in both, as on a machine without sound.
#include "bench_media.h"
#include "peak_memory.h"
#include "timing_samples.h"
#include "media/MciDevice.h"
#include "media/mp3_frames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    const char* label;
    bool vbr;
    int minutes;
};
constexpr Case kCases[] = {{"cbr-3min", false, 3}, {"cbr-60min", false, 60}, {"vbr-3min", true, 3}, {"vbr-60min", true, 60},
                           {"mpeg-5s", false, 0}};

void processEvents()
{
    QCoreApplication::processEvents();
}

QString fileOf(Case c)
{
    return c.minutes > 0 ? BenchMedia::mp3(c.vbr, c.minutes) : BenchMedia::mpeg();
}

// Seeks go anywhere but the last stretch, which a play would leave at once.
std::int64_t lastSeekMs(std::int64_t lengthMs)
{
    return lengthMs - std::min<std::int64_t>(5000, lengthMs / 10);
}

void Open(benchmark::State& state, Case c)
{
    const QString path = fileOf(c);
    MciDevice device;
    std::int64_t length = 0;
    TimingSamples samples;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        device.open(path);
        length = device.length();
        samples.add(Clock::now() - t0, state);
        device.close();
        processEvents();
    }
    samples.report(state);
    state.counters["length_ms"] = double(length);
}

// Each stream decodebin finds gets a chain of its own into a clocked
// fakesink: audio converted and resampled, pictures converted to BGRx.
void onPad(GstElement*, GstPad* pad, gpointer pipeline)
{
    GstCaps* caps = gst_pad_query_caps(pad, nullptr);
    const bool video = g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "video/");
    gst_caps_unref(caps);
    GError* error = nullptr;
    GstElement* chain = gst_parse_bin_from_description(
        video ? "videoconvert ! video/x-raw,format=BGRx ! fakesink sync=true"
              : "audioconvert ! audioresample ! fakesink sync=true",
        TRUE, &error);
    g_clear_error(&error);
    gst_bin_add(GST_BIN(pipeline), chain);
    gst_element_sync_state_with_parent(chain);
    GstPad* sink = gst_element_get_static_pad(chain, "sink");
    gst_pad_link(pad, sink);
    gst_object_unref(sink);
}

GstElement* barePipeline(const QString& path)
{
    GstElement* p = gst_pipeline_new(nullptr);
    GstElement* src = gst_element_factory_make("filesrc", nullptr);
    GstElement* dec = gst_element_factory_make("decodebin", nullptr);
    g_object_set(src, "location", QFile::encodeName(path).constData(), nullptr);
    gst_bin_add_many(GST_BIN(p), src, dec, nullptr);
    gst_element_link(src, dec);
    g_signal_connect(dec, "pad-added", G_CALLBACK(onPad), p);
    return p;
}

void BarePreroll(benchmark::State& state, Case c)
{
    const QString path = fileOf(c);
    TimingSamples samples;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GstElement* p = barePipeline(path);
        gst_element_set_state(p, GST_STATE_PAUSED);
        gst_element_get_state(p, nullptr, nullptr, GST_CLOCK_TIME_NONE);
        samples.add(Clock::now() - t0, state);
        gst_element_set_state(p, GST_STATE_NULL);
        gst_object_unref(p);
    }
    samples.report(state);
}

void FrameScan(benchmark::State& state, Case c)
{
    const QString path = BenchMedia::mp3(c.vbr, c.minutes);
    std::int64_t frames = 0;
    for (auto _ : state)
        frames = Mp3Frames::scanFile(path)->frames;
    state.counters["frames"] = double(frames);
}

void SeekOurs(benchmark::State& state, Case c)
{
    MciDevice device;
    device.open(fileOf(c));
    std::mt19937 random(1);
    TimingSamples samples;
    for (auto _ : state) {
        device.play(false);
        const std::int64_t to = std::uniform_int_distribution<std::int64_t>(0, lastSeekMs(device.length()))(random);
        const auto t0 = Clock::now();
        device.seek(to);
        samples.add(Clock::now() - t0, state);
        processEvents();
    }
    samples.report(state);
}

void SeekBare(benchmark::State& state, Case c)
{
    GstElement* p = barePipeline(fileOf(c));
    gst_element_set_state(p, GST_STATE_PLAYING);
    gst_element_get_state(p, nullptr, nullptr, GST_CLOCK_TIME_NONE);
    gint64 duration = 0;
    gst_element_query_duration(p, GST_FORMAT_TIME, &duration);
    std::mt19937 random(1);
    TimingSamples samples;
    for (auto _ : state) {
        const gint64 to = std::uniform_int_distribution<gint64>(0, lastSeekMs(duration / GST_MSECOND))(random) * GST_MSECOND;
        const auto t0 = Clock::now();
        gst_element_seek_simple(p, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), to);
        gst_element_get_state(p, nullptr, nullptr, GST_CLOCK_TIME_NONE);
        samples.add(Clock::now() - t0, state);
    }
    samples.report(state);
    gst_element_set_state(p, GST_STATE_NULL);
    gst_object_unref(p);
}

// A seek that ends as ours does: paused, prerolled at the target (for a
// clip, a picture shown). Played before each, as ours is.
void SeekBareToPaused(benchmark::State& state, Case c)
{
    GstElement* p = barePipeline(fileOf(c));
    gst_element_set_state(p, GST_STATE_PLAYING);
    gst_element_get_state(p, nullptr, nullptr, GST_CLOCK_TIME_NONE);
    gint64 duration = 0;
    gst_element_query_duration(p, GST_FORMAT_TIME, &duration);
    std::mt19937 random(1);
    TimingSamples samples;
    for (auto _ : state) {
        gst_element_set_state(p, GST_STATE_PLAYING);
        gst_element_get_state(p, nullptr, nullptr, GST_CLOCK_TIME_NONE);
        const gint64 to = std::uniform_int_distribution<gint64>(0, lastSeekMs(duration / GST_MSECOND))(random) * GST_MSECOND;
        const auto t0 = Clock::now();
        gst_element_set_state(p, GST_STATE_PAUSED);
        gst_element_seek_simple(p, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), to);
        gst_element_get_state(p, nullptr, nullptr, GST_CLOCK_TIME_NONE);
        samples.add(Clock::now() - t0, state);
    }
    samples.report(state);
    gst_element_set_state(p, GST_STATE_NULL);
    gst_object_unref(p);
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    gst_init(&argc, &argv);
    MciDevice::setOutput(MciDevice::Output::Null);
    for (const Case& c : kCases)
        if (c.minutes > 0)
            fileOf(c);
    {
        // Loads the plugins and sets the decoder ranks before anything is
        // timed; its own time is the first open of a process.
        MciDevice warmUp;
        const auto t0 = Clock::now();
        warmUp.open(BenchMedia::mp3(false, 3));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        std::printf("First open in this process (plugins loading): %.1f ms; peak resident memory after it: %ld kB\n",
                    ms, peakResidentKb());
    }
    // Made after the first open: its encoders would load what that open has to.
    BenchMedia::mpeg();
    {
        // The first video open loads libav's decoders: neither side's figure
        // may hold that, nor only the one that happens to run first.
        MciDevice warmUp;
        const auto t0 = Clock::now();
        warmUp.open(BenchMedia::mpeg());
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        std::printf("First video open in this process (libav loading): %.1f ms; peak resident memory after it: %ld kB\n",
                    ms, peakResidentKb());
    }
    for (const Case& c : kCases) {
        registerTimed("Open", c, Open);
        registerTimed("BarePreroll", c, BarePreroll);
        if (c.minutes > 0)
            benchmark::RegisterBenchmark((std::string("FrameScan/") + c.label).c_str(), FrameScan, c)
                ->Unit(benchmark::kMillisecond);
    }
    for (const Case& c : {kCases[0], kCases[4]}) {
        registerTimed("Seek/ours-while-playing", c, SeekOurs, 100);
        registerTimed("Seek/bare-gstreamer-while-playing", c, SeekBare, 100);
        registerTimed("Seek/bare-gstreamer-to-paused", c, SeekBareToPaused, 100);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
