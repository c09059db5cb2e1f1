// Start of the viewer: process start to the first painted frame of the menu,
// music playing, beside a minimal Qt widget program's start to its first
// frame, in the same run; and beside the floor the music sets, a program that
// does nothing but start GStreamer and get the menu music playing. All run
// in the sample disc's folder (the `disc` target writes it), the windows on
// the offscreen platform; each start is a new process.
// The counter hwm_kB is the peak resident memory one second after the first
// frame.
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

QString discDir()
{
    const QByteArray dir = qgetenv("KESTRUN_DISC_DIR");
    return dir.isEmpty() ? QStringLiteral(BENCH_DISC_DIR) : QString::fromLocal8Bit(dir);
}

struct Start {
    bool ok = false;
    double ms = 0;
    bool playing = false;
    long hwmKb = 0;
    QString error;
};

Start startOnce(const QString& program)
{
    Start start;
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(discDir());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    const auto t0 = Clock::now();
    process.start();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        start.error = QStringLiteral("timed out");
        return start;
    }
    const QByteArray errors = process.readAllStandardError();
    if (errors.contains("error: "))
        start.error = QString::fromLocal8Bit(errors).trimmed();
    bool frame = false;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.value(0) == "frame" && fields.size() == 3) {
            const Clock::time_point at {std::chrono::nanoseconds(fields[1].toLongLong())};
            start.ms = std::chrono::duration<double, std::milli>(at - t0).count();
            start.playing = fields[2] == "1";
            frame = true;
        } else if (fields.value(0) == "hwm" && fields.size() == 2) {
            start.hwmKb = fields[1].toLong();
        }
    }
    if (!frame && start.error.isEmpty())
        start.error = QStringLiteral("no frame reported");
    start.ok = frame && start.error.isEmpty();
    return start;
}

void measure(benchmark::State& state, const char* program, bool wantPlaying)
{
    long hwm = 0;
    for (auto _ : state) {
        const Start start = startOnce(QString::fromLocal8Bit(program));
        if (!start.ok) {
            state.SkipWithError(qPrintable(start.error));
            return;
        }
        if (wantPlaying && !start.playing) {
            state.SkipWithError("the menu music was not playing at the first frame");
            return;
        }
        state.SetIterationTime(start.ms / 1000.0);
        hwm = std::max(hwm, start.hwmKb);
    }
    state.counters["hwm_kB"] = double(hwm);
}

void ViewerFirstFrame(benchmark::State& state)
{
    measure(state, VIEWER_FIRST_FRAME, true);
}

void ViewerFirstFrame_QtWidgetAnchor(benchmark::State& state)
{
    measure(state, QT_FIRST_FRAME, false);
}

void ViewerFirstFrame_MusicFloor(benchmark::State& state)
{
    measure(state, MUSIC_FLOOR, true);
}

}

// Process starts on a shared machine have outliers of tens of milliseconds:
// each figure is the median of kStarts starts, one start a repetition.
constexpr int kStarts = 15;

// The anchor first, so neither has the file cache to itself.
BENCHMARK(ViewerFirstFrame_QtWidgetAnchor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kStarts)->ReportAggregatesOnly(true);
BENCHMARK(ViewerFirstFrame_MusicFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kStarts)->ReportAggregatesOnly(true);
BENCHMARK(ViewerFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kStarts)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!QFileInfo::exists(QDir(discDir()).filePath(QStringLiteral("dorvtarh/allah.mp3")))) {
        std::fprintf(stderr, "No sample disc in %s: build the `disc` target first.\n", qPrintable(discDir()));
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
