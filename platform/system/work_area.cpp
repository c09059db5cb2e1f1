#include "work_area.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<QRect> overrideArea;
ScreenUse currentUse;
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

ScreenUse screenUse()
{
    return currentUse;
}

void setScreenUse(ScreenUse use)
{
    currentUse = use;
}
