// Disc images of the sample disc, made here by xorriso (Joliet and Rock
// Ridge) and as a raw .bin/.cue from it (mode 1, 2352-byte sectors):
//  - unpacking the .iso (image_unpack: the programs' own open, list and
//    unpack into a cache) beside `bsdtar -xf` of the same image, both into
//    the same disk (a folder beside the images);
//  - unpacking the raw .bin beside unpacking the .iso;
//  - the viewer's start to its menu's first frame with the music playing,
//    given the image already unpacked, beside it given the disc's folder.
// Each figure is the median of its runs, ours and the anchor in turn, the
// first of each round alternating; the output folder is removed between
// runs, outside the time.
//
// Usage: disc_image_bench [RUNS]   (9 of each by default)
#include "disc_runs.h"
#include "figures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// Runs the program to its end; the time from its start, in ms.
double run(const QString& program, const QStringList& args, const QProcessEnvironment& env, QByteArray* out = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(env);
    const auto t0 = Clock::now();
    process.start(program, args);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError()));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (out)
        *out = process.readAllStandardOutput();
    return ms;
}

// The raw image of an ISO image: each sector in a 2352-byte one (sync,
// header with its address and mode 1, the data, the error codes left zero),
// and its cue sheet.
void writeRaw(const QString& iso, const QString& bin)
{
    QFile in(iso);
    QFile out(bin);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write ") + bin);
    QByteArray sector(2352, '\0');
    auto* p = reinterpret_cast<unsigned char*>(sector.data());
    std::memset(p + 1, 0xff, 10);
    auto bcd = [](qint64 n) { return static_cast<unsigned char>((n / 10) << 4 | (n % 10)); };
    for (qint64 s = 0;; ++s) {
        const QByteArray data = in.read(2048);
        if (data.isEmpty())
            break;
        const qint64 address = s + 150;
        p[12] = bcd(address / 75 / 60);
        p[13] = bcd(address / 75 % 60);
        p[14] = bcd(address % 75);
        p[15] = 1;
        std::memcpy(p + 16, data.constData(), size_t(data.size()));
        out.write(sector);
    }
    QFile cue(QFileInfo(bin).path() + QStringLiteral("/disc.cue"));
    if (!cue.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write the cue sheet"));
    cue.write("FILE \"disc.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n    INDEX 01 00:00:00\r\n");
}

struct Pair {
    std::vector<double> ours, anchor;
};

// rounds of ours and the anchor in turn, each after its own preparation.
Pair alternate(int rounds, const std::function<double()>& ours, const std::function<double()>& anchor)
{
    Pair pair;
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((round + turn) % 2 == 0)
                pair.ours.push_back(ours());
            else
                pair.anchor.push_back(anchor());
        }
    }
    return pair;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const QString disc = discDir();
    if (!QFileInfo::exists(QDir(disc).filePath(QStringLiteral("dorvtarh/allah.mp3"))))
        fail(QStringLiteral("No sample disc in %1: build the `disc` target first.").arg(disc));
    // Beside the build, on its disk.
    const QString work = QStringLiteral(BENCH_WORK_DIR);
    QDir(work).removeRecursively();
    QDir().mkpath(work);
    const QString iso = work + QStringLiteral("/disc.iso");
    const QString bin = work + QStringLiteral("/disc.bin");
    const QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    run(QStringLiteral("xorriso"), {QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-quiet"), QStringLiteral("-J"),
                                    QStringLiteral("-R"), QStringLiteral("-V"), QStringLiteral("KESTRUN"), QStringLiteral("-o"), iso, disc},
        plain);
    writeRaw(iso, bin);
    std::printf("image: %s, %.1f MB\n", qPrintable(iso), QFileInfo(iso).size() / 1048576.0);

    const QString cache = work + QStringLiteral("/cache");
    const QString tarOut = work + QStringLiteral("/bsdtar");
    QProcessEnvironment env = plain;
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    auto unpack = [&](const QString& image) {
        return [&, image] {
            QDir(cache).removeRecursively();
            return run(QStringLiteral(IMAGE_UNPACK), {image}, env);
        };
    };
    auto bsdtar = [&] {
        QDir(tarOut).removeRecursively();
        QDir().mkpath(tarOut);
        return run(QStringLiteral("bsdtar"), {QStringLiteral("-xf"), iso, QStringLiteral("-C"), tarOut}, plain);
    };
    // Once each first, to fill the file cache.
    unpack(iso)();
    unpack(bin)();
    bsdtar();

    const Pair isoTar = alternate(runs, unpack(iso), bsdtar);
    const Pair binIso = alternate(runs, unpack(QFileInfo(bin).path() + QStringLiteral("/disc.cue")), unpack(iso));

    // The image unpacked once more, and left: the viewer's start uses it.
    QByteArray folder;
    QDir(cache).removeRecursively();
    run(QStringLiteral(IMAGE_UNPACK), {iso}, env, &folder);
    QProcessEnvironment viewerEnv = env;
    viewerEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    auto firstFrame = [&](const QString& named) {
        return [&, named] {
            QByteArray out;
            const auto t0 = Clock::now();
            run(QStringLiteral(VIEWER_FIRST_FRAME), {named}, viewerEnv, &out);
            for (const QByteArray& line : out.split('\n')) {
                const QList<QByteArray> fields = line.split(' ');
                if (fields.value(0) == "frame" && fields.size() == 3) {
                    if (fields[2] != "1")
                        fail(QStringLiteral("the music was not playing at the first frame"));
                    const Clock::time_point at {std::chrono::nanoseconds(fields[1].toLongLong())};
                    return std::chrono::duration<double, std::milli>(at - t0).count();
                }
            }
            fail(QStringLiteral("no frame reported"));
        };
    };
    firstFrame(iso)();
    firstFrame(disc)();
    const Pair start = alternate(runs * 2, firstFrame(iso), firstFrame(disc));
    QDir(work).removeRecursively();

    std::printf("%-52s %10s %10s %8s   (medians of %d runs each)\n", "", "ours", "anchor", "ratio", runs);
    const struct {
        const char* name;
        const Pair& pair;
        const char* goal;
    } figures[] = {
        {"unpack the .iso (anchor: bsdtar -xf)", isoTar, "ratio<=1.1"},
        {"unpack the raw .bin (anchor: the .iso)", binIso, "ratio<=1.2"},
        {"viewer start from the unpacked image (anchor: folder)", start, "ratio<=1.1"},
    };
    for (const auto& f : figures) {
        const double ours = median(f.pair.ours), anchor = median(f.pair.anchor);
        std::printf("%-52s %10.1f %10.1f %7.2fx\n", f.name, ours, anchor, ours / anchor);
        printFigure(f.name, ours, anchor, "ms", f.goal);
    }
    return 0;
}
