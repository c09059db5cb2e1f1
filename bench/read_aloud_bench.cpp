// Reading aloud: F5 on the book's view to the first sound, beside spd-say
// of the same sentence, through the same speech-dispatcher, espeak-ng module
// and Persian voice, in turn.
//
// The first sound is the same event for both: the first bytes of samples
// reaching the sound device. The service's ALSA output goes through ALSA's
// file plugin into a FIFO that this program drains on a thread of its own
// (tests/support/speech_session.h), so the moment is taken where a speaker
// would start, after synthesis and the service's queue, not at a state the
// client is told about. Ours counts the key event, the page's shortcut, the
// reader's hop to its engine thread and the say over the connection the
// reader keeps; spd-say counts its process start, its connection and its
// say. The first F5 of a session also opens the engine, which lists the
// service's voices (over ten thousand with espeak-ng's variants); it is
// printed apart, beside the same spd-say figure, without a goal.
#include "viewer/BookReadAloud.h"

#include "app/fonts.h"
#include "support/speech_session.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 15;
const QString kSentence = QStringLiteral("سلام بر خوانندگان این کتاب.");

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs the event loop until pred() holds; false after the time limit.
template <class Pred>
bool waitFor(Pred pred, int limitMs = 120000)
{
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    while (!pred()) {
        if (Clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    installFontSubstitutes();
    SpeechSession session(SpeechSession::Sink::Fifo, SpeechSession::Voices::All);
    if (!session.ok()) {
        std::fprintf(stderr, "no speech session: %s\n", qPrintable(session.error()));
        return 1;
    }

    QWidget page;
    page.resize(800, 600);
    auto* layout = new QVBoxLayout(&page);
    auto* view = new QTextEdit(&page);
    layout->addWidget(view);
    view->setPlainText(kSentence);
    BookReadAloud reading(view, &page);
    page.show();
    page.activateWindow();
    if (!QTest::qWaitForWindowActive(&page)) {
        std::fprintf(stderr, "the page's window did not become active\n");
        return 1;
    }

    if (qEnvironmentVariableIsSet("READ_ALOUD_BENCH_TRACE")) {
        QObject::connect(&reading.reader(), &SpeechReader::stateChanged, [&](SpeechReader::State st) {
            std::printf("state %d, sound open %d\n", int(st), int(session.soundOpen()));
        });
        QObject::connect(&reading.reader(), &SpeechReader::sentenceStarted, [&] { std::printf("sentence\n"); });
    }
    // Quiet: nothing being read, and no sample arrived for 300 ms (the
    // service keeps the device open between utterances of a client that
    // stays connected, so its closing cannot tell).
    long long lastBytes = -1;
    Clock::time_point lastChange = Clock::now();
    auto quiet = [&] {
        const long long bytes = session.soundBytes();
        const auto now = Clock::now();
        if (bytes != lastBytes) {
            lastBytes = bytes;
            lastChange = now;
        }
        return reading.reader().state() == SpeechReader::State::Stopped && now - lastChange > std::chrono::milliseconds(300);
    };
    auto ours = [&]() -> double {
        if (!waitFor(quiet))
            return -1;
        session.forgetSound();
        const auto t0 = Clock::now();
        QTest::keyClick(page.windowHandle(), Qt::Key_F5);
        if (!waitFor([&] { return session.firstSound() != Clock::time_point(); }))
            return -1;
        const double took = ms(session.firstSound() - t0);
        waitFor(quiet);
        return took;
    };
    auto anchor = [&]() -> double {
        if (!waitFor(quiet))
            return -1;
        session.forgetSound();
        QProcess say;
        const auto t0 = Clock::now();
        say.start(QStringLiteral("spd-say"), {QStringLiteral("-w"), QStringLiteral("-l"), QStringLiteral("fa"), kSentence});
        if (!waitFor([&] { return session.firstSound() != Clock::time_point(); }))
            return -1;
        const double took = ms(session.firstSound() - t0);
        say.waitForFinished(60000);
        waitFor(quiet);
        return took;
    };

    // The service starts with its first client: spd-say, before any figure.
    const double serviceStart = anchor();
    std::printf("service started: %.1f ms\n", serviceStart);
    const double first = ours();
    if (serviceStart < 0 || first < 0) {
        std::fprintf(stderr, "no sound came\n");
        return 1;
    }
    std::printf("service start with the first spd-say: %.1f ms\nfirst F5 (engine opened): %.1f ms\n", serviceStart, first);
    std::vector<double> oursMs, anchorMs;
    for (int i = 0; i < kRuns; ++i) {
        const double a = ours();
        const double b = anchor();
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "no sound came in run %d\n", i);
            return 1;
        }
        oursMs.push_back(a);
        anchorMs.push_back(b);
        std::printf("run %2d: F5 %.1f ms, spd-say %.1f ms\n", i, a, b);
    }
    const double anchorMedian = median(anchorMs);
    std::printf("@figure|read aloud: F5 to the first sound (anchor: spd-say)|%.2f|%.2f|ms|ratio<=1.2\n", median(oursMs),
                anchorMedian);
    std::printf("@figure|read aloud: first F5 of a session, engine opened (anchor: spd-say)|%.2f|%.2f|ms|-\n", first,
                anchorMedian);
    return 0;
}
