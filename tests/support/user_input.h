#pragma once

// Input as a user makes it: mouse and key events enter through the widget's
// window, so Qt routes them (grab, focus widget, double-click detection) as
// it would real ones. Positions are in the given widget's coordinates.

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace user {

inline QWindow* windowOf(QWidget* w)
{
    return w->window()->windowHandle();
}

inline QPoint inWindow(QWidget* w, QPoint p)
{
    return w->mapTo(w->window(), p);
}

// Shows the widget as an active top-level window with room around nothing else.
inline void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("window did not become active");
}

inline void press(QWidget* w, QPoint p) { QTest::mousePress(windowOf(w), Qt::LeftButton, {}, inWindow(w, p)); }
inline void move(QWidget* w, QPoint p) { QTest::mouseMove(windowOf(w), inWindow(w, p)); }
inline void release(QWidget* w, QPoint p) { QTest::mouseRelease(windowOf(w), Qt::LeftButton, {}, inWindow(w, p)); }
inline void click(QWidget* w, QPoint p) { QTest::mouseClick(windowOf(w), Qt::LeftButton, {}, inWindow(w, p)); }
// A click in the middle of the widget, then what it queued handled.
inline void click(QWidget* w)
{
    click(w, w->rect().center());
    QCoreApplication::processEvents();
}

// Press, release, press, release at one place within the double-click time;
// Qt turns the second press into a double-click event.
inline void doubleClick(QWidget* w, QPoint p)
{
    QTest::mouseDClick(windowOf(w), Qt::LeftButton, {}, inWindow(w, p));
}

inline void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = {})
{
    QTest::keyClick(windowOf(w), k, mods);
}

// Types Latin-1 text key by key into the window's focus widget.
inline void type(QWidget* w, const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(windowOf(w), c.toLatin1());
}

// One notch of the wheel is 120; negative turns toward the user (down).
inline void wheel(QWidget* w, QPoint p, int delta)
{
    QWheelEvent event(p, w->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Spontaneous, as from the window system, so Qt passes it on to the
    // parent when the widget under the pointer ignores it.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(w, &event);
}

}  // namespace user
