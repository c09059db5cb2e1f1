#include "Unit1.h"

#include "app/Application.h"
#include "app/fonts.h"
#include "app/heap.h"
#include "media/MciDevice.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The menu music opens before the window first shows: let GStreamer get
    // ready while the window is built.
    MciDevice::prepareInBackground();
    Heap::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    installFontSubstitutes();
    TForm1 form;
    // A failure while the window is created is reported, and the window is
    // still shown.
    Application::dispatch([&] { form.FormCreate(&form); });
    Application::dispatch([&] { form.FormShow(&form); });
    form.show();
    return app.exec();
}
