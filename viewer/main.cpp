#include "Unit1.h"
#include "check_command.h"
#include "startup/startup.h"

#include "app/Application.h"
#include "app/fonts.h"
#include "app/heap.h"
#include "media/MciDevice.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const Startup::Begin begin = Startup::readOptions(Startup::Program::Viewer, argc, argv);
    if (!begin.carryOn())
        return begin.exitCode;
    if (begin.options.check)
        return runCheckCommand(begin.options, argc, argv);
    Startup::prepareDisplay(begin.options, argc, argv);

    // The menu music opens before the window first shows: let GStreamer get
    // ready while the window is built.
    MciDevice::prepareInBackground();
    Heap::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    installFontSubstitutes();
    if (!Startup::prepareRun(Startup::Program::Viewer, begin.options))
        return 1;
    TForm1 form(nullptr, TForm1::PageBuilding::AfterFirstFrame);
    // A failure while the window is created is reported, and the window is
    // still shown.
    Application::dispatch([&] { form.FormCreate(&form); });
    Application::dispatch([&] { form.FormShow(&form); });
    form.show();
    return app.exec();
}
