#include "check_command.h"
#include "startup/startup.h"
#include "viewer_start.h"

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
    const std::unique_ptr<TForm1> form = ViewerStart::start({.resume = begin.options.resume});
    return app.exec();
}
