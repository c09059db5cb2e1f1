// The lesson player's start, beside plain GStreamer in the same run:
//   Click/<file>         a mouse click on a lesson row of the real page until
//                        the lesson plays (open with exact length, play, the
//                        displays set)
//   PlayerOpenPlay/<file> the player's open and play alone
//   BarePlay/<file>      filesrc ! decodebin ! audioconvert ! audioresample !
//                        the same clocked null sink, prerolled, then set to
//                        playing (both return once playing is asked for)
// for a three-minute and a sixty-minute MP3. The previous lesson is closed
// outside the timing in both.
#include "bench_media.h"
#include "timing_samples.h"
#include "viewer/Unit1.h"

#include "app/Application.h"
#include "app/fonts.h"
#include "media/MciDevice.h"
#include "media/audio_output.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Case {
    const char* label;
    int minutes;
    int row;  // of the lesson list
};
constexpr Case kCases[] = {{"3min", 3, 1}, {"60min", 60, 2}};

TForm1* form = nullptr;

// Medians, since one slow start on a busy machine skews the mean.
std::map<std::string, double> medians;

void Click(benchmark::State& state, Case c)
{
    TValueListEditor* list = form->ValueListEditor1;
    const QPoint at = list->cellRect(1, c.row).center();
    TimingSamples samples;
    for (auto _ : state) {
        // As the return to the menu does: no tick without a lesson open.
        form->MediaPlayer2->Close();
        form->Timer1->setEnabled(false);
        QCoreApplication::processEvents();
        const auto t0 = Clock::now();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        while (form->MediaPlayer2->Mode() != mpPlaying)
            QCoreApplication::processEvents();
        samples.add(Clock::now() - t0, state);
    }
    if (form->Edit2->Text() != QStringLiteral("KERIV 00%1.mp3").arg(c.row))
        state.SkipWithError("the click started no lesson");
    state.counters["length_ms"] = form->MediaPlayer2->Length();
    medians[std::string("Click/") + c.label] = samples.report(state);
    form->MediaPlayer2->Close();
    form->Timer1->setEnabled(false);
}

// The player alone: what the click costs beyond the media layer's open and play.
void PlayerOpenPlay(benchmark::State& state, Case c)
{
    TMediaPlayer player;
    player.setFileName(QStringLiteral("KERIV 00%1.mp3").arg(c.row));
    TimingSamples samples;
    for (auto _ : state) {
        player.Close();
        QCoreApplication::processEvents();
        const auto t0 = Clock::now();
        player.Open();
        player.Play();
        samples.add(Clock::now() - t0, state);
    }
    medians[std::string("PlayerOpenPlay/") + c.label] = samples.report(state);
    player.Close();
}

void onPad(GstElement*, GstPad* pad, gpointer conv)
{
    GstPad* sink = gst_element_get_static_pad(GST_ELEMENT(conv), "sink");
    if (!gst_pad_is_linked(sink))
        gst_pad_link(pad, sink);
    gst_object_unref(sink);
}

void BarePlay(benchmark::State& state, Case c)
{
    const QString path = QStringLiteral("KERIV 00%1.mp3").arg(c.row);
    TimingSamples samples;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GstElement* p = gst_pipeline_new(nullptr);
        GstElement* src = gst_element_factory_make("filesrc", nullptr);
        GstElement* dec = gst_element_factory_make("decodebin", nullptr);
        GstElement* conv = gst_element_factory_make("audioconvert", nullptr);
        GstElement* res = gst_element_factory_make("audioresample", nullptr);
        GstElement* sink = AudioOutput::nullSink();
        g_object_set(src, "location", QFile::encodeName(path).constData(), nullptr);
        gst_bin_add_many(GST_BIN(p), src, dec, conv, res, sink, nullptr);
        gst_element_link(src, dec);
        gst_element_link_many(conv, res, sink, nullptr);
        g_signal_connect(dec, "pad-added", G_CALLBACK(onPad), conv);
        gst_element_set_state(p, GST_STATE_PAUSED);
        gst_element_get_state(p, nullptr, nullptr, GST_CLOCK_TIME_NONE);
        // Ours returns once playing is asked of the prerolled pipeline; so does this.
        gst_element_set_state(p, GST_STATE_PLAYING);
        samples.add(Clock::now() - t0, state);
        gst_element_set_state(p, GST_STATE_NULL);
        gst_object_unref(p);
    }
    medians[std::string("BarePlay/") + c.label] = samples.report(state);
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutes();
    gst_init(&argc, &argv);
    MciDevice::setOutput(MciDevice::Output::Null);
    // No error box may wait for a click: a failure ends the run.
    Application::setErrorHook([](const QString& message) {
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
        std::exit(1);
    });

    // The lessons lie in the content root, a folder of this run.
    QTemporaryDir root;
    for (const Case& c : kCases)
        QFile::link(BenchMedia::mp3(false, c.minutes), root.filePath(QStringLiteral("KERIV 00%1.mp3").arg(c.row)));
    if (::chdir(QFile::encodeName(root.path()).constData()) != 0)
        return 1;

    TForm1 window;
    form = &window;
    window.setGeometry(0, 0, 800, 600);
    window.Notebook1->setPageIndex(pgLessons);
    window.ValueListEditor1->setStrings({QStringLiteral("001=three minutes"), QStringLiteral("002=sixty minutes")});
    window.show();
    {
        // Loads the plugins and sets the decoder ranks before anything is timed.
        MciDevice warmUp;
        warmUp.open(QDir::current().absoluteFilePath(QStringLiteral("KERIV 001.mp3")));
    }

    for (const Case& c : kCases) {
        registerTimed("Click", c, Click);
        registerTimed("PlayerOpenPlay", c, PlayerOpenPlay);
        registerTimed("BarePlay", c, BarePlay);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (const Case& c : kCases) {
        const double ours = medians[std::string("Click/") + c.label];
        const double bare = medians[std::string("BarePlay/") + c.label];
        if (bare > 0)
            std::printf("%s: click to playing %.1f ms, bare GStreamer preroll and play %.1f ms: %.2fx (goal 1.2x)\n",
                        c.label, ours, bare, ours / bare);
    }
    form = nullptr;
    return 0;
}
