// The diagonal wipe over an 800 x 600 parent and a 467 x 322 rectangle, 20
// runs, beside its anchors measured in the same run:
//   Wipe                  Execute of a 500 ms wipe after Prepare and a
//                         change of the picture: how long Execute took and
//                         the frames painted
//   Wipe_UpdateLoopAnchor a plain widget over the same rectangle repainting
//                         the same picture through QWidget::update as fast
//                         as the event loop lets it, for 500 ms
//   the display's refresh rate: the frames a 500 ms change could show
//   GalleryNextToFirstFrame the viewer's gallery page over generated pictures:
//                         a click on its next button to the wipe's first
//                         frame on screen (the picture loaded and the old and
//                         new looks grabbed on the way), and the frames and
//                         duration of the wipe it starts
#include "viewer/Unit1.h"
#include "figures.h"
#include "ratio_reporter.h"
#include "timing_samples.h"

#include "transitions/TDiagonalTransition.h"
#include "transitions/TransitionOverlay.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr QRect kRect(168, 96, 467, 322);
constexpr int kRuns = 20;
constexpr int kWipeMs = 500;

// A photograph's worth of detail: gradients under noise, so no paint
// shortcut for flat colour applies.
QImage photo(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    quint32 noise = 2166136261u + seed;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int n = int(noise >> 27);
            image.setPixel(x, y, qRgb((x + seed * 90) % 256 ^ n, (y * 2 + seed * 40) % 256, (x + y) % 256 ^ (n * 3)));
        }
    return image;
}

class Picture : public QWidget {
public:
    using QWidget::QWidget;
    QImage image;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).drawImage(0, 0, image);
    }
};

// Frames of the running overlay, seen as they reach it.
class FrameCounter : public QObject {
public:
    int frames = 0;
    QSet<qreal> progresses;
    qint64 firstNs = -1;
    qint64 lastNs = -1;
    QElapsedTimer clock;

    void reset()
    {
        frames = 0;
        progresses.clear();
        firstNs = lastNs = -1;
        clock.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto* overlay = qobject_cast<TransitionOverlay*>(watched)) {
                ++frames;
                progresses.insert(overlay->Progress());
                lastNs = clock.nsecsElapsed();
                if (firstNs < 0)
                    firstNs = lastNs;
            }
        }
        return false;
    }
};

struct Scene {
    QWidget window;
    QWidget* parent = new QWidget(&window);
    Picture* picture = new Picture(parent);
    QImage looks[2] = {photo(kRect.size(), 1), photo(kRect.size(), 2)};

    Scene()
    {
        window.setGeometry(0, 0, 800, 600);
        parent->setGeometry(0, 0, 800, 600);
        parent->setAutoFillBackground(true);
        picture->setGeometry(kRect);
        picture->image = looks[0];
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::fprintf(stderr, "the window was not shown\n");
    }
};

Scene* scene = nullptr;
FrameCounter* counter = nullptr;

struct Figures {
    std::vector<double> frames, distinct, animationMs, executeMs, prepareMs, loopFrames;
    std::vector<double> clickToFirstMs, pageFrames, pageClickMs;
} figures;

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Wipe(benchmark::State& state)
{
    TDiagonalTransition wipe;
    wipe.setMilliseconds(kWipeMs);
    TimingSamples samples;
    int run = 0;
    for (auto _ : state) {
        QCoreApplication::processEvents();
        counter->reset();
        const auto prepared = Clock::now();
        wipe.Prepare(scene->parent, kRect);
        figures.prepareMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - prepared).count());
        scene->picture->image = scene->looks[++run % 2];
        scene->picture->update();
        const auto t0 = Clock::now();
        wipe.Execute();
        samples.add(Clock::now() - t0, state);
        figures.frames.push_back(counter->frames);
        figures.distinct.push_back(counter->progresses.size());
        figures.animationMs.push_back((counter->lastNs - counter->firstNs) / 1e6);
        figures.executeMs.push_back(samples.ms.back());
    }
    samples.report(state);
    state.counters["frames"] = median(figures.frames);
    state.counters["distinct"] = median(figures.distinct);
    state.counters["first_to_last_ms"] = median(figures.animationMs);
}

void Wipe_UpdateLoopAnchor(benchmark::State& state)
{
    Picture plain(scene->parent);
    plain.setGeometry(kRect);
    plain.image = scene->looks[0];
    plain.show();
    QCoreApplication::processEvents();
    TimingSamples samples;
    for (auto _ : state) {
        const int before = plain.paints;
        const auto t0 = Clock::now();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kWipeMs) {
            plain.update();
            QCoreApplication::processEvents();
        }
        samples.add(Clock::now() - t0, state);
        figures.loopFrames.push_back(plain.paints - before);
    }
    samples.report(state);
    state.counters["frames"] = median(figures.loopFrames);
}

// The gallery's files in a folder of its own, the working directory while
// the page runs: the page background and forty photographs.
struct GalleryContent {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    GalleryContent()
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("dorvtarh"));
        root.mkpath(QStringLiteral("dorv"));
        photo(QSize(800, 600), 7).save(root.filePath(QStringLiteral("dorvtarh/tarh02.jpg")), "JPEG", 85);
        for (int n = 1; n <= 40; ++n)
            photo(kRect.size(), n).save(root.filePath(QStringLiteral("dorv/s%1.jpg").arg(n, 2, 10, QLatin1Char('0'))), "JPEG", 85);
        QDir::setCurrent(dir.path());
    }
    ~GalleryContent() { QDir::setCurrent(previous); }
};

void GalleryNextToFirstFrame(benchmark::State& state)
{
    GalleryContent content;
    TForm1 form;
    form.setGeometry(0, 0, 800, 600);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::fprintf(stderr, "the viewer's window was not shown\n");
    form.Image3Click(&form);
    QWidget* next = form.SpeedButton4;
    TimingSamples samples;
    for (auto _ : state) {
        QCoreApplication::processEvents();
        counter->reset();
        QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center());
        const double clickMs = counter->clock.nsecsElapsed() / 1e6;
        if (counter->firstNs < 0) {
            state.SkipWithError("the click started no wipe");
            break;
        }
        samples.add(std::chrono::nanoseconds(counter->firstNs), state);
        figures.clickToFirstMs.push_back(counter->firstNs / 1e6);
        figures.pageFrames.push_back(counter->frames);
        figures.pageClickMs.push_back(clickMs);
    }
    samples.report(state);
    state.counters["frames"] = median(figures.pageFrames);
    state.counters["click_ms"] = median(figures.pageClickMs);
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Scene s;
    scene = &s;
    FrameCounter frames;
    counter = &frames;
    app.installEventFilter(&frames);

    benchmark::RegisterBenchmark("Wipe", Wipe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);
    benchmark::RegisterBenchmark("Wipe_UpdateLoopAnchor", Wipe_UpdateLoopAnchor)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);
    benchmark::RegisterBenchmark("GalleryNextToFirstFrame", GalleryNextToFirstFrame)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto [minFrames, maxFrames] = std::minmax_element(figures.frames.begin(), figures.frames.end());
    const double hz = s.window.screen()->refreshRate();
    std::printf("\nplatform %s, %d runs of a %d ms wipe over %dx%d in an 800x600 parent\n",
                qPrintable(QGuiApplication::platformName()), kRuns, kWipeMs, kRect.width(), kRect.height());
    if (!figures.frames.empty()) {
        std::printf("frames per wipe:     median %.0f (min %.0f, max %.0f), distinct %.0f; goal 100, floor 50\n",
                    median(figures.frames), *minFrames, *maxFrames, median(figures.distinct));
        std::printf("duration:            Execute median %.1f ms (max %.1f), first to last frame %.1f ms; "
                    "goal %d ms + one frame; Prepare median %.1f ms\n",
                    median(figures.executeMs), *std::max_element(figures.executeMs.begin(), figures.executeMs.end()),
                    median(figures.animationMs), kWipeMs, median(figures.prepareMs));
    }
    std::printf("anchor, display:     %.0f Hz = %.0f frames per %d ms\n", hz, hz * kWipeMs / 1000, kWipeMs);
    if (!figures.loopFrames.empty())
        std::printf("anchor, update loop: median %.0f frames in %d ms (one frame %.1f ms)\n", median(figures.loopFrames),
                    kWipeMs, kWipeMs / std::max(1.0, median(figures.loopFrames)));
    if (!figures.clickToFirstMs.empty())
        std::printf("gallery page:        click on next to the first wipe frame median %.1f ms (max %.1f); "
                    "anchor one display frame %.1f ms; the wipe %.0f frames, the click returns after %.1f ms\n",
                    median(figures.clickToFirstMs),
                    *std::max_element(figures.clickToFirstMs.begin(), figures.clickToFirstMs.end()), 1000 / hz,
                    median(figures.pageFrames), median(figures.pageClickMs));
    if (!figures.frames.empty() && !figures.loopFrames.empty()) {
        printFigure("frames per wipe (anchor: update loop)", median(figures.frames), median(figures.loopFrames), "n", "ours>=50");
        // Within one frame of the display's refresh over the 500 ms.
        const double frameMs = 1000.0 / (hz > 0 ? hz : 60.0);
        char goal[32];
        std::snprintf(goal, sizeof goal, "diff<=%.1f", frameMs);
        printFigure("wipe duration (anchor: its 500 ms)", median(figures.executeMs), kWipeMs, "ms", goal);
    }
    if (!figures.clickToFirstMs.empty())
        printFigure("gallery next click to first wipe frame (anchor: one display frame)", median(figures.clickToFirstMs),
                    1000 / (hz > 0 ? hz : 60.0), "ms");
    app.removeEventFilter(&frames);
    counter = nullptr;
    scene = nullptr;
    return 0;
}
