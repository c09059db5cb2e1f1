#include "InsertDiscWindow.h"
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
    switch (Startup::prepareLauncherRun(begin.options)) {
    case Startup::Prepared::End:
        return 1;
    case Startup::Prepared::WaitForDisc: {
        // Under --wait with no disc anywhere: the window that waits for one
        // starts the viewer itself.
        auto* waiting = new InsertDiscWindow(begin.options);
        waiting->show();
        return app.exec();
    }
    case Startup::Prepared::Run:
        break;
    }
    TForm1 form;
    form.show();
    return app.exec();
}
