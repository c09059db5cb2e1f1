#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

class TImage;
class TMediaPlayer;
class TNotebook;
class TSpeedButton;

// The launcher's one window: the intro picture with its run button, the close
// button and the repeating intro sound. It is the main window: closing it, by
// the close button, a double click on the picture or the run click, ends the
// program, and the window is deleted on close, which closes the sound device.
class TForm1 : public QWidget {
public:
    static constexpr int kClientWidth = 713;
    static constexpr int kClientHeight = 476;

    // Builds the controls and runs FormCreate at the dispatch boundary, so a
    // failure in it is reported before the window is first shown and the
    // window is shown all the same.
    TForm1();
    ~TForm1() override;

    // Where a window of that size stands centred on a screen of that size:
    // each offset truncated and not below 0.
    static QPoint screenCentre(QSize screen, QSize window);

    TNotebook* Notebook1;
    TImage* Image1;        // the intro picture; moves show Image7 again
    TImage* Image4;        // the run button's click area, without picture
    TImage* Image7;        // the run button's picture, over Image4
    TSpeedButton* SpeedButton1;
    TMediaPlayer* MediaPlayer1;

    void FormCreate(QObject* Sender);
    void MediaPlayer1Notify(QObject* Sender);
    void Image1MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image7MouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image4Click(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void Image1DblClick(QObject* Sender);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
};
