// The anchor of the viewer start benchmark: the least a Qt widget program
// does to paint its first frame, a black 800 x 600 window.
#include "first_frame.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.resize(800, 600);
    FirstFrame::Watch watch(&window, [] { return false; });
    window.show();
    return app.exec();
}
