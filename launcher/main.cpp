#include "Unit2.h"
#include "startup/startup.h"

#include "app/fonts.h"
#include "app/heap.h"
#include "system/NamedMutex.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const Startup::Begin begin = Startup::readOptions(Startup::Program::Launcher, argc, argv);
    if (!begin.carryOn())
        return begin.exitCode;

    // One launcher at a time. The guard comes before the program does
    // anything, so a second copy ends silently without a window; it is held
    // until the process ends. When no lock can be made at all the launcher
    // runs unguarded.
    const NamedMutex guard = NamedMutex::tryAcquire(QStringLiteral("onecopymutex"));
    if (guard.outcome() == NamedMutex::Outcome::HeldByAnother)
        return 0;

    Startup::prepareDisplay(begin.options, argc, argv);
    Heap::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    installFontSubstitutes();
    if (!Startup::prepareRun(Startup::Program::Launcher, begin.options))
        return 1;
    TForm1 form;
    form.show();
    return app.exec();
}
