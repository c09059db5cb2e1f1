#pragma once

#include <QPointer>
#include <QWidget>
#include <QPointer>

class QPlainTextEdit;

// The keys help: F1 on any page of the window shows a small panel over it
// listing every key the viewer answers to (KeyList), one a line, as text a
// screen reader reads line by line; F1 or Escape closes it and gives the
// focus back to where it was. Nothing else changes: a lesson plays on, the
// page stays as it is. A plain widget, not a frame: Qt tells a screen reader
// a frame is a window of its own, and Orca then reads nothing that happens in
// it while the viewer's window is the active one.
class KeyHelpPanel : public QWidget {
public:
    // Makes the panel (hidden) over window and binds F1 there.
    static KeyHelpPanel* attach(QWidget* window);
    // The panel attached to window; null if none.
    static KeyHelpPanel* of(const QWidget* window);

    void open();
    void close();
    bool isOpen() const { return isVisible(); }
    QPlainTextEdit* text() const { return text_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit KeyHelpPanel(QWidget* window);
    void fill();

    QPlainTextEdit* text_;
    QPointer<QWidget> focusBefore_;
};
