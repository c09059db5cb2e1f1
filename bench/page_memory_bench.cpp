// Resident memory per page, in the viewer as its program builds it, on the
// sample disc (run in its folder; the `disc` target writes it), offscreen:
//   menu    the menu shown with its music, a second after the first frame
//   pages   after a visit to every page (a lesson playing, a book and an
//           about text shown, the gallery's first pictures) and the first
//           video clip playing for two seconds, back on the menu each time
//           as a user goes
//   back    a second after the last return to the menu
// The visits may add at most 30 MB to the menu alone, and the return must
// give back at least half of what they added.
#include "figures.h"

#include "viewer/viewer_start.h"
#include "app/Application.h"
#include "app/fonts.h"
#include "app/heap.h"
#include "media/MciDevice.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void step(const char* what, const std::function<void()>& action, int settleMs = 300)
{
    Application::dispatch(action);
    QTest::qWait(settleMs);
    std::printf("  %-40s %7.1f MB\n", what, residentMb());
    std::fflush(stdout);
}

}

int main(int argc, char* argv[])
{
    const QByteArray disc = qgetenv("KESTRUN_DISC_DIR");
    QDir::setCurrent(disc.isEmpty() ? QStringLiteral(BENCH_DISC_DIR) : QString::fromLocal8Bit(disc));
    if (!QFileInfo::exists(QStringLiteral("dorv/abcf01.mpg"))) {
        std::fprintf(stderr, "No sample disc in %s: build the `disc` target first.\n", qPrintable(QDir::currentPath()));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    MciDevice::prepareInBackground();
    Heap::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    installFontSubstitutes();
    bool failed = false;
    Application::setErrorHook([&](const QString& message) {
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
        failed = true;
    });
    const std::unique_ptr<TForm1> started = ViewerStart::start();
    TForm1& form = *started;
    QTest::qWait(1000);
    const double menu = residentMb();
    std::printf("  %-40s %7.1f MB\n", "menu", menu);

    auto back = [&] { step("back to the menu", [&] { form.SpeedButton15Click(&form); }); };
    step("lessons", [&] { form.Image2Click(&form); });
    step("  lesson 1 playing", [&] { form.ValueListEditor1->setRow(1); form.ValueListEditor1Click(&form); }, 1000);
    back();
    step("books", [&] { form.Image4Click(&form); });
    step("  book 1 shown", [&] { form.ValueListEditor2->setRow(1); form.ValueListEditor2Click(&form); }, 1000);
    back();
    step("about", [&] { form.Image5Click(&form); });
    step("  text 1 shown", [&] { form.SpeedButton19Click(&form); });
    back();
    step("gallery", [&] { form.Image3Click(&form); });
    step("  pictures 2 and 3", [&] { form.SpeedButton4Click(&form); form.SpeedButton4Click(&form); });
    step("  video clip 1 playing", [&] { form.SpeedButton9Click(&form); }, 2000);
    const double pages = residentMb();
    form.SpeedButton15Click(&form);
    QTest::qWait(1000);
    const double returned = residentMb();
    std::printf("  %-40s %7.1f MB\n", "a second after the return", returned);
    if (failed) {
        std::fprintf(stderr, "a page reported an error: the figures do not stand\n");
        return 1;
    }

    std::printf("\nadded by the pages and a video: %.1f MB (goal at most 30 MB); given back on the menu: %.1f MB, %.0f%% (goal at least 50%%)\n",
                pages - menu, pages - returned, 100.0 * (pages - returned) / std::max(pages - menu, 0.001));
    printFigure("memory after every page and a video", pages, menu, "MB", "diff<=30");
    // Given back over added: at least half.
    printFigure("memory given back on the menu", pages - returned, pages - menu, "MB", "ratio>=0.5");
    return 0;
}
