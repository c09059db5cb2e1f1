#include "full_screen.h"

#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace {

// What the window goes back to, kept on the window itself.
constexpr char kBoundsBefore[] = "fullScreenBoundsBefore";
constexpr char kStateBefore[] = "fullScreenStateBefore";

}

void addFullScreenKeys(QWidget* window)
{
    const QKeySequence keys[] = {QKeySequence(Qt::Key_F11), QKeySequence(Qt::ALT | Qt::Key_Return),
                                 QKeySequence(Qt::ALT | Qt::Key_Enter)};
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, window);
        QObject::connect(shortcut, &QShortcut::activated, window, [window] { toggleFullScreen(window); });
    }
}

void toggleFullScreen(QWidget* window)
{
    // Bounds first, then the state: Qt drops a state that is set before the
    // bounds, and where no window manager carries the state out the bounds
    // alone give the window its size.
    if (!window->isFullScreen()) {
        window->setProperty(kBoundsBefore, window->geometry());
        window->setProperty(kStateBefore, int(window->windowState()));
        if (const QScreen* screen = window->screen())
            window->setGeometry(screen->geometry());
        window->setWindowState(Qt::WindowFullScreen);
    } else {
        window->setGeometry(window->property(kBoundsBefore).toRect());
        window->setWindowState(Qt::WindowStates(window->property(kStateBefore).toInt()));
    }
}
