// Start of the viewer: process start to the first painted frame of the menu,
// with the menu music playing, and the peak resident memory one second after
// that frame; beside the anchor, a plain Qt window that starts the same music
// through playbin and shows itself once it plays (music_window_anchor). Each
// start is a new process in the sample disc's folder (the `disc` target
// writes it), the windows on the offscreen platform. The two programs start
// in turn, the first of each round alternating, so neither has the file cache
// or a quiet moment of the machine to itself.
//
// Beside them, in the same rounds, the viewer without the desktop's player
// controls (MPRIS, made when a lesson or clip opens): what offering them
// costs the start, which should be nothing.
//
// Usage: viewer_start_bench [STARTS]   (15 starts of each by default)
#include "disc_runs.h"
#include "figures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double ms = 0;
    double hwmMb = 0;
};

// One start of the program; exits the benchmark on any failure, since a
// figure over failed starts would mean nothing.
Start startOnce(const char* program, const QStringList& arguments = {})
{
    QProcess process;
    process.setProgram(QString::fromLocal8Bit(program));
    process.setArguments(arguments);
    process.setWorkingDirectory(discDir());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    const auto t0 = Clock::now();
    process.start();
    const bool finished = process.waitForFinished(60000);
    const QByteArray errors = process.readAllStandardError();
    // The programs' own failures are lines of their own beginning "error: ".
    if (!finished || process.exitCode() != 0 || errors.startsWith("error: ") || errors.contains("\nerror: ")) {
        std::fprintf(stderr, "%s failed: %s\n", program, finished ? errors.constData() : "timed out");
        std::exit(1);
    }
    Start start;
    bool frame = false, playing = false;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.value(0) == "frame" && fields.size() == 3) {
            const Clock::time_point at {std::chrono::nanoseconds(fields[1].toLongLong())};
            start.ms = std::chrono::duration<double, std::milli>(at - t0).count();
            playing = fields[2] == "1";
            frame = true;
        } else if (fields.value(0) == "hwm" && fields.size() == 2) {
            start.hwmMb = fields[1].toDouble() / 1024;
        }
    }
    if (!frame || !playing || start.hwmMb <= 0) {
        std::fprintf(stderr, "%s: %s\n", program, !frame ? "no frame reported" : !playing ? "the music was not playing at the first frame" : "no memory reported");
        std::exit(1);
    }
    return start;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    if (!QFileInfo::exists(QDir(discDir()).filePath(QStringLiteral("dorvtarh/allah.mp3")))) {
        std::fprintf(stderr, "No sample disc in %s: build the `disc` target first.\n", qPrintable(discDir()));
        return 1;
    }
    // One start of each before measuring, to fill the file cache.
    startOnce(MUSIC_WINDOW_ANCHOR);
    startOnce(VIEWER_FIRST_FRAME);

    const QStringList withoutDesktopPlayer{QStringLiteral("--without-desktop-player")};
    std::vector<double> viewerMs, viewerMb, anchorMs, anchorMb, bareMs;
    for (int round = 0; round < starts; ++round) {
        for (int turn = 0; turn < 3; ++turn) {
            switch ((round + turn) % 3) {
            case 0: {
                const Start s = startOnce(VIEWER_FIRST_FRAME);
                viewerMs.push_back(s.ms);
                viewerMb.push_back(s.hwmMb);
                break;
            }
            case 1: {
                const Start s = startOnce(MUSIC_WINDOW_ANCHOR);
                anchorMs.push_back(s.ms);
                anchorMb.push_back(s.hwmMb);
                break;
            }
            default: bareMs.push_back(startOnce(VIEWER_FIRST_FRAME, withoutDesktopPlayer).ms); break;
            }
        }
    }
    std::printf("%-44s %10s %10s %8s   (medians of %d starts each)\n", "", "viewer", "anchor", "ratio", starts);
    const double ms[2] = {median(viewerMs), median(anchorMs)};
    const double mb[2] = {median(viewerMb), median(anchorMb)};
    std::printf("%-44s %10.1f %10.1f %7.2fx\n", "start to the first frame, music playing (ms)", ms[0], ms[1], ms[0] / ms[1]);
    std::printf("%-44s %10.1f %10.1f %7.2fx\n", "peak resident memory 1 s later (MB)", mb[0], mb[1], mb[0] / mb[1]);
    const double bare = median(bareMs);
    std::printf("%-44s %10.1f %10.1f %7.2fx\n", "the same without the desktop player (ms)", ms[0], bare, ms[0] / bare);
    printFigure("viewer start to first frame", ms[0], ms[1], "ms", "ratio<=1.2");
    printFigure("viewer start with MPRIS (anchor: without)", ms[0], bare, "ms", "ratio<=1.05");
    printFigure("viewer peak memory after start", mb[0], mb[1], "MB", "ratio<=1.2");
    return 0;
}
