#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// Where the keyboard focus is, drawn over a window as the platforms draw focus
// cues: nothing until a key that moves the focus or a selection (Tab, an
// arrow, Home, End, Page Up, Page Down) is used in the window, and from then
// on a ring around the control with the focus, with its tooltip shown as the
// focus reaches it. A mouse user never sees it.
//
// The ring lies just outside the control, so it covers none of it: a dark
// line, two lines of the area's colour, a dark line, which stand out on any
// ground. It takes no mouse input and no focus.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    // The window's ring, made on the first call.
    static FocusRing* attach(QWidget* window);
    // The ring of the window the widget is in, if it has one.
    static FocusRing* of(const QWidget* widget);

    // The colour of the ring around controls inside area (a page); the window
    // ring's default is white.
    static void setColour(QWidget* area, const QColor& colour);
    static QColor colourFor(const QWidget* control);

    // Whether a key has turned the cues on in this window.
    bool cuesShown() const { return cuesShown_; }
    // The control the ring stands around now (nullptr while none is drawn).
    QWidget* target() const { return shown_; }

    // Thickness of the ring, outside the control's bounds.
    static constexpr int kWidth = 4;

signals:
    // The first key has turned the cues on.
    void cuesTurnedOn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FocusRing(QWidget* window);
    void focusMoved(QWidget* now);
    void follow();
    void showTip();

    bool cuesShown_ = false;
    QPointer<QWidget> followed_;  // the window's focus widget, watched for moves
    QPointer<QWidget> shown_;
};
