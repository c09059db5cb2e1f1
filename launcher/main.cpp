#include "app/fonts.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installFontSubstitutes();
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setFixedSize(713, 476);
    window.setStyleSheet(QStringLiteral("background: black"));
    window.show();
    return app.exec();
}
