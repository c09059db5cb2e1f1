#include "display_scale.h"

#include "options.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Startup {

namespace {

// Turns the desktop's own factor off: the factor given replaces it rather
// than multiplying it. Point sizes keep meaning 96 pixels per inch of
// layout, whatever DPI the desktop announces.
void useOnlyFactor(int factor)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    if (factor > 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
    else
        qunsetenv("QT_SCALE_FACTOR");
}

// The primary screen's work area in device pixels. Qt reads its scaling once,
// when the application object is made, so the screen is measured by one of
// its own, unscaled, made and dropped before the program's.
QRect unscaledWorkArea(int& argc, char** argv)
{
    useOnlyFactor(1);
    const QGuiApplication probe(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}

int fittingScale(QSize area, QSize page)
{
    if (page.isEmpty())
        return 1;
    return std::max(1, std::min(area.width() / page.width(), area.height() / page.height()));
}

int applyScale(int scale, int& argc, char** argv)
{
    if (scale == 0)
        return 0;
    const int factor = scale == kAutoScale ? fittingScale(unscaledWorkArea(argc, argv).size()) : scale;
    useOnlyFactor(factor);
    return factor;
}

}
