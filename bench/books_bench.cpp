// The book page on a 2 MB Persian RTF, beside the RTF reader alone on the
// same bytes in the same run:
//   Click/2MB        a mouse click on the book's row of the real page until
//                    the view has painted the book's first page (the file
//                    read, the RTF read, the book on show before replaced,
//                    the first page laid out and painted)
//   ReaderAlone/2MB  the file read and the RTF reader filling a document
// Then how long the window stands still, over as many runs: the click is
// delivered by the event loop, and every gap between two turns of the loop is
// measured until the whole book is laid out.
#include "persian_book.h"
#include "timing_samples.h"
#include "viewer/Unit1.h"

#include "app/Application.h"
#include "app/fonts.h"
#include "rtf/rtf_reader.h"
#include "system/file_read.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <benchmark/benchmark.h>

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

constexpr qsizetype kBookSize = 2 << 20;
constexpr int kRuns = 10;
const QString kBook = QStringLiteral("dorvmatn\\ketab1.rtf");

TForm1* form = nullptr;
std::map<std::string, double> medians;

// Seen once the view's viewport has been painted since it was last cleared.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Whether the book on show is laid out to its end (the view lays a long
// text out in slices, after its first page is painted).
bool laidOut()
{
    const QTextBlock last = form->RichEdit1->document()->lastBlock();
    return last.isValid() && last.layout() && last.layout()->lineCount() > 0;
}

// Runs the event loop until the book on show is laid out to its end.
void settle()
{
    while (form->RichEdit1->document()->characterCount() > 1 && !laidOut())
        QCoreApplication::processEvents();
}

void Click(benchmark::State& state)
{
    TValueListEditor* list = form->ValueListEditor2;
    QWidget* viewport = form->RichEdit1->viewport();
    const QPoint at = list->cellRect(1, 1).center();
    PaintWatch watch;
    viewport->installEventFilter(&watch);
    TimingSamples samples;
    for (auto _ : state) {
        // Each run replaces the book on show, laid out to its end.
        settle();
        watch.painted = false;
        const auto t0 = Clock::now();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // The paint is done once the event loop's turn that delivered it returns.
        while (!watch.painted)
            QCoreApplication::processEvents();
        samples.add(Clock::now() - t0, state);
    }
    viewport->removeEventFilter(&watch);
    if (form->RichEdit1->document()->characterCount() < kBookSize / 8)
        state.SkipWithError("the click loaded no book");
    state.counters["characters"] = form->RichEdit1->document()->characterCount();
    medians["Click"] = samples.report(state);
}

void ReaderAlone(benchmark::State& state)
{
    TimingSamples samples;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const QByteArray bytes = readWholeFile(kBook);
        QTextDocument document;
        Rtf::read(bytes, document);
        samples.add(Clock::now() - t0, state);
        benchmark::DoNotOptimize(document.characterCount());
    }
    medians["ReaderAlone"] = samples.report(state);
}

// How long the window stands still: a click that the event loop delivers, and
// every gap between two turns of the loop until the book is laid out to its
// end. A zero-interval timer fires on every turn.
struct Stall {
    double choiceMs = 0;        // ValueListEditor2Click itself: the load
    double longestMs = 0;       // the longest gap, the load's turn included
    double longestAfterMs = 0;  // the longest gap that began after the load
    double laidOutMs = 0;       // the click to the book laid out to its end
};

Stall measureStall()
{
    using Ms = std::chrono::duration<double, std::milli>;
    TValueListEditor* list = form->ValueListEditor2;
    settle();
    const QTextDocument* before = form->RichEdit1->document();

    Stall stall;
    Clock::time_point last;
    Clock::time_point choiceEnd = Clock::time_point::max();
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        const double gap = Ms(now - last).count();
        stall.longestMs = std::max(stall.longestMs, gap);
        if (last >= choiceEnd)
            stall.longestAfterMs = std::max(stall.longestAfterMs, gap);
        last = now;
    });
    const TNotifyEvent choose = list->OnClick;
    list->OnClick = [&](QObject* sender) {
        const auto t0 = Clock::now();
        choose(sender);
        choiceEnd = Clock::now();
        stall.choiceMs = Ms(choiceEnd - t0).count();
    };

    QWidget* target = list->viewport();
    const QPoint at = list->cellRect(1, 1).center();
    const QPoint global = target->mapToGlobal(at);
    const auto t0 = Clock::now();
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {}));
    last = t0;
    turns.start();
    while (form->RichEdit1->document() == before || !laidOut())
        QCoreApplication::processEvents();
    const auto laidOutAt = Clock::now();
    turns.stop();
    list->OnClick = choose;
    stall.laidOutMs = Ms(laidOutAt - t0).count();
    return stall;
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutes();
    // No error box may wait for a click: a failure ends the run.
    Application::setErrorHook([](const QString& message) {
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
        std::exit(1);
    });

    QTemporaryDir root;
    if (!QDir(root.path()).mkpath(QStringLiteral("dorvmatn")) || ::chdir(QFile::encodeName(root.path()).constData()) != 0)
        return 1;
    QFile book(QStringLiteral("dorvmatn/ketab1.rtf"));
    if (!book.open(QIODevice::WriteOnly) || book.write(persianBook(kBookSize)) < kBookSize)
        return 1;
    book.close();

    TForm1 window;
    form = &window;
    window.setGeometry(0, 0, 800, 600);
    window.Notebook1->setPageIndex(pgBooks);
    window.ValueListEditor2->setStrings({QStringLiteral("1=book")});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    benchmark::RegisterBenchmark("Click/2MB", Click)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);
    benchmark::RegisterBenchmark("ReaderAlone/2MB", ReaderAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double ours = medians["Click"];
    const double reader = medians["ReaderAlone"];
    if (reader > 0)
        std::printf("2 MB book: click to first page painted %.1f ms, RTF reader alone %.1f ms: %.2fx (median of %d)\n",
                    ours, reader, ours / reader, kRuns);
    std::vector<Stall> stalls;
    for (int run = 0; run < kRuns; ++run)
        stalls.push_back(measureStall());
    auto median = [&](double Stall::*field) {
        std::vector<double> values;
        for (const Stall& stall : stalls)
            values.push_back(stall.*field);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::printf("2 MB book, median of %d: the load (the choice's handler) %.1f ms; the window stood still at most %.1f ms "
                "at a time, %.1f ms after the load; laid out to its end %.1f ms after the click\n",
                kRuns, median(&Stall::choiceMs), median(&Stall::longestMs), median(&Stall::longestAfterMs),
                median(&Stall::laidOutMs));
    form = nullptr;
    return 0;
}
