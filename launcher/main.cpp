#include "Unit2.h"

#include "app/fonts.h"
#include "app/heap.h"
#include "system/NamedMutex.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // One launcher at a time. The guard comes before anything else, so a second
    // copy ends silently without a window; it is held until the process ends.
    // When no lock can be made at all the launcher runs unguarded.
    const NamedMutex guard = NamedMutex::tryAcquire(QStringLiteral("onecopymutex"));
    if (guard.outcome() == NamedMutex::Outcome::HeldByAnother)
        return 0;

    Heap::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    installFontSubstitutes();
    TForm1 form;
    form.show();
    return app.exec();
}
