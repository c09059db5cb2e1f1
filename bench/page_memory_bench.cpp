// Memory of the viewer going through its pages, as the system counts it,
// beside a plain program doing the same work. Both run as processes of their
// own in the sample disc's folder (the `disc` target writes it), offscreen,
// one after the other, and are measured alike from outside, from
// /proc/<pid>/smaps_rollup, at each of their steps (see memory_steps.h):
//   viewer_page_steps    the menu, every page (a lesson playing, a book and
//                        an about text shown, the gallery's pictures), video
//                        clip 1 playing, back on the menu after each
//   video_window_anchor  the menu picture with the same music, then video
//                        clip 1 playing in a widget through playbin, then
//                        the menu again; and once more given the viewer's
//                        choices of MP3 decoder and audio output (in the
//                        log only)
// Three figures at each step:
//   resident      every page mapped in, shared libraries' pages whole
//   proportional  each page divided among the processes that map it (PSS)
//   private       the pages no other process maps: what ending it frees
// Resident memory counts every page of every shared library a program has
// touched, pages the system shares and may drop at will; proportional and
// private memory are what the program costs. They depend on what else maps
// the same libraries at the time: run on a quiet machine.
//
// Usage: page_memory_bench [ROUNDS]   (3 rounds of each program by default;
// the figures are the medians)
#include "disc_runs.h"
#include "figures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Memory {
    double residentMb = 0;
    double proportionalMb = 0;
    double privateMb = 0;
};

// The plain anchor lets playbin choose: on a machine without sound it loads
// libav's MP3 decoder for the music and probes ALSA and OpenAL before it
// falls back to a silent output. Given the viewer's choices instead (mpg123,
// no probing), it shows what the viewer's own structure costs.
const QString kViewersChoices = QStringLiteral(
    "mpg123audiodec:MAX,pulsesink:NONE,alsasink:NONE,openalsink:NONE,jackaudiosink:NONE,oss4sink:NONE,osssink:NONE");

// Reads a process's memory from outside, as the system counts it.
Memory memoryOf(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(rollup.fileName()));
        std::exit(1);
    }
    Memory m;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        const double mb = fields[1].toDouble() / 1024;
        if (fields[0] == "Rss:")
            m.residentMb = mb;
        else if (fields[0] == "Pss:")
            m.proportionalMb = mb;
        else if (fields[0] == "Private_Clean:" || fields[0] == "Private_Dirty:")
            m.privateMb += mb;
    }
    return m;
}

// The steps of one run of a program, in order, with the memory at each.
using Run = std::vector<std::pair<std::string, Memory>>;

// Runs the program through its steps, measuring it at each; ends the
// benchmark on any failure, since a figure over a failed run would mean
// nothing.
Run runOnce(const char* program, const QString& featureRanks = {})
{
    QProcess process;
    process.setProgram(QString::fromLocal8Bit(program));
    process.setWorkingDirectory(discDir());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!featureRanks.isEmpty())
        env.insert(QStringLiteral("GST_PLUGIN_FEATURE_RANK"), featureRanks);
    process.setProcessEnvironment(env);
    // Their warnings and errors go to this benchmark's log.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted()) {
        std::fprintf(stderr, "%s did not start\n", program);
        std::exit(1);
    }
    Run run;
    QByteArray pending;
    while (process.state() == QProcess::Running) {
        process.waitForReadyRead(1000);
        pending += process.readAllStandardOutput();
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            const QByteArray line = pending.left(end);
            if (!line.startsWith("step "))
                continue;
            run.emplace_back(line.mid(5).toStdString(), memoryOf(process.processId()));
            process.write("\n");
            process.waitForBytesWritten();
        }
    }
    process.waitForFinished();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || run.empty()) {
        std::fprintf(stderr, "%s failed (exit code %d)\n", program, process.exitCode());
        std::exit(1);
    }
    return run;
}

// The medians over the runs, step by step (every run of a program has the
// same steps).
Run medians(const std::vector<Run>& runs)
{
    Run result = runs.front();
    for (std::size_t i = 0; i < result.size(); ++i) {
        std::vector<double> resident, proportional, own;
        for (const Run& run : runs) {
            resident.push_back(run.at(i).second.residentMb);
            proportional.push_back(run.at(i).second.proportionalMb);
            own.push_back(run.at(i).second.privateMb);
        }
        result[i].second = {median(resident), median(proportional), median(own)};
    }
    return result;
}

void printRun(const char* title, const Run& run)
{
    std::printf("%s\n  %-32s %10s %12s %10s\n", title, "", "resident", "proportional", "private");
    for (const auto& [step, m] : run)
        std::printf("  %-32s %7.1f MB %9.1f MB %7.1f MB\n", step.c_str(), m.residentMb, m.proportionalMb, m.privateMb);
}

const Memory& at(const Run& run, const std::string& step)
{
    const auto found = std::find_if(run.rbegin(), run.rend(), [&](const auto& s) { return s.first == step; });
    if (found == run.rend()) {
        std::fprintf(stderr, "no step \"%s\"\n", step.c_str());
        std::exit(1);
    }
    return found->second;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!QFileInfo::exists(QDir(discDir()).filePath(QStringLiteral("dorv/abcf01.mpg")))) {
        std::fprintf(stderr, "No sample disc in %s: build the `disc` target first.\n", qPrintable(discDir()));
        return 1;
    }
    // The programs in turn, the first of each round changing, so that none
    // has a quiet moment of the machine to itself.
    std::vector<Run> runs[3];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 3; ++turn) {
            switch ((round + turn) % 3) {
            case 0: runs[0].push_back(runOnce(VIEWER_PAGE_STEPS)); break;
            case 1: runs[1].push_back(runOnce(VIDEO_WINDOW_ANCHOR)); break;
            case 2: runs[2].push_back(runOnce(VIDEO_WINDOW_ANCHOR, kViewersChoices)); break;
            }
        }
    }
    const Run viewer = medians(runs[0]);
    const Run anchor = medians(runs[1]);
    std::printf("Medians of %d runs of each program\n", rounds);
    printRun("viewer_page_steps", viewer);
    printRun("video_window_anchor", anchor);
    printRun("video_window_anchor given the viewer's choices of decoder and audio output", medians(runs[2]));

    // The viewer after every page and the video beside the anchor after its
    // video; then what the return to the menu gives back, both.
    const Memory& ours = at(viewer, "video clip 1 playing");
    const Memory& plain = at(anchor, "video clip 1 playing");
    const Memory& oursBack = at(viewer, "back to the menu");
    const Memory& plainBack = at(anchor, "back to the menu");
    printFigure("private memory after every page and a video", ours.privateMb, plain.privateMb, "MB", "ratio<=1.2");
    printFigure("proportional memory after every page and a video", ours.proportionalMb, plain.proportionalMb, "MB",
                "ratio<=1.2");
    printFigure("resident memory after every page and a video", ours.residentMb, plain.residentMb, "MB");
    printFigure("private memory given back on the menu", ours.privateMb - oursBack.privateMb,
                plain.privateMb - plainBack.privateMb, "MB");
    return 0;
}
