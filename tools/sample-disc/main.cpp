// sample-disc <folder>: writes the sample disc into folder and lists what it
// wrote.
#include "sample_disc.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Drawing needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);

    QElapsedTimer clock;
    clock.start();
    try {
        const auto entries = SampleDisc::write(folder);
        qint64 total = 0;
        for (const auto& entry : entries) {
            std::printf("%-26s %10lld  %s\n", qPrintable(entry.name), static_cast<long long>(entry.bytes),
                qPrintable(entry.note));
            total += entry.bytes;
        }
        std::printf("%zu files, %lld bytes, written to %s in %.1f s\n", entries.size(),
            static_cast<long long>(total), qPrintable(folder), clock.elapsed() / 1000.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sample-disc: %s\n", e.what());
        return 1;
    }
    return 0;
}
