// The viewer's start-up exactly as its program runs it, with a watch on the
// first painted frame of the menu (see first_frame.h). Started by
// viewer_start_bench in the sample disc's folder; by disc_image_bench with a
// FOLDER argument (a folder or a disc image), entered as the program's own
// start enters it; with --without-desktop-player, the viewer that never
// offers its lessons to the desktop's player controls (the anchor of what
// that costs the start).
#include "first_frame.h"

#include "viewer/viewer_start.h"
#include "app/Application.h"
#include "app/fonts.h"
#include "app/heap.h"
#include "media/MciDevice.h"
#include "startup/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    MciDevice::prepareInBackground();
    Heap::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    installFontSubstitutes();
    // A failure goes to the benchmark's log instead of a box nobody closes.
    Application::setErrorHook([](const QString& message) { std::fprintf(stderr, "error: %s\n", qPrintable(message)); });
    QStringList arguments = app.arguments().mid(1);
    ViewerStart::Options options;
    options.desktopPlayer = !arguments.removeAll(QStringLiteral("--without-desktop-player"));
    if (!arguments.isEmpty()) {
        Startup::Options folder;
        folder.folder = arguments.first();
        if (!Startup::enterContentFolder(Startup::Program::Viewer, folder, false))
            return 1;
    }
    const std::unique_ptr<TForm1> form = ViewerStart::start(options);
    // The first frame is painted from the event loop, after the start.
    FirstFrame::Watch watch(form->Image1, [&] { return form->MediaPlayer1->Mode() == mpPlaying; });
    return app.exec();
}
