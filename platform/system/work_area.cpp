#include "work_area.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<QRect> overrideArea;
}

QRect workArea()
{
    if (overrideArea)
        return *overrideArea;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void setWorkAreaOverride(std::optional<QRect> area)
{
    overrideArea = area;
}
