#include "press_later.h"

#include "app/Application.h"

#include <QTimer>
#include <QWidget>

void pressLater(QWidget* control, std::function<void()> press)
{
    QTimer::singleShot(0, control, [press = std::move(press)] { Application::dispatch(press); });
}
