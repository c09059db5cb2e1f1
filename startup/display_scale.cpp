#include "display_scale.h"

#include "options.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace Startup {

namespace {

// How long a compositor may take to tell the size of a maximised window.
constexpr int kConfigureWaitMs = 1000;

// Qt draws widgets wrongly below 1 (their pictures at full size in shrunken
// bounds): a work area smaller than the page gets it at 1, and the viewer
// takes the whole screen where that holds it.
constexpr double kSmallestFit = 1;

// Turns the desktop's own factor off: the factor given replaces it rather
// than multiplying it. Point sizes keep meaning 96 pixels per inch of
// layout, whatever DPI the desktop announces.
void useOnlyFactor(double factor)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    if (factor != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
    else
        qunsetenv("QT_SCALE_FACTOR");
}

// A Wayland compositor tells its clients whole outputs, never the work area
// beside its panels; but it tells them the size of a maximised window before
// that window shows anything. A window that never draws stays unseen.
QRect maximisedWindowArea(const QRect& screenArea)
{
    QWindow window;
    window.setFlag(Qt::FramelessWindowHint);
    window.setGeometry(screenArea);
    window.showMaximized();
    const QDeadlineTimer deadline(kConfigureWaitMs);
    while (!window.isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return window.isExposed() ? window.geometry() : screenArea;
}

// The primary screen's work area in device pixels. Qt reads its scaling once,
// when the application object is made, so the screen is measured by one of
// its own, unscaled, made and dropped before the program's.
QRect unscaledWorkArea(int& argc, char** argv)
{
    useOnlyFactor(1);
    const QGuiApplication probe(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    if (QGuiApplication::platformName() == u"wayland")
        return maximisedWindowArea(screen->availableGeometry());
    return screen->availableGeometry();
}

}

int fittingScale(QSize area, QSize page)
{
    if (page.isEmpty())
        return 1;
    return std::max(1, std::min(area.width() / page.width(), area.height() / page.height()));
}

double fitScale(QSize area, QSize page)
{
    if (area.isEmpty() || page.isEmpty())
        return 1;
    // Whole hundredths, rounded down so that the page never overhangs:
    // 1080 / 600 is 1.8 exactly, not a hair above or below it.
    const long hundredths = std::min(100L * area.width() / page.width(), 100L * area.height() / page.height());
    return std::max(kSmallestFit, hundredths / 100.0);
}

double applyScale(int scale, int& argc, char** argv)
{
    if (scale == 0)
        return 0;
    double factor = scale;
    if (scale == kAutoScale || scale == kFitScale) {
        const QSize area = unscaledWorkArea(argc, argv).size();
        factor = scale == kAutoScale ? fittingScale(area) : fitScale(area);
    }
    useOnlyFactor(factor);
    return factor;
}

}
