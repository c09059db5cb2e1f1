// The viewer's start-up exactly as its program runs it, with a watch on the
// first painted frame of the menu (see first_frame.h). Started by
// viewer_start_bench in the sample disc's folder; with
// --without-desktop-player, the viewer that never offers its lessons to the
// desktop's player controls (the anchor of what that costs the start).
#include "first_frame.h"

#include "viewer/viewer_start.h"
#include "app/Application.h"
#include "app/fonts.h"
#include "app/heap.h"
#include "media/MciDevice.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    MciDevice::prepareInBackground();
    Heap::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    installFontSubstitutes();
    // A failure goes to the benchmark's log instead of a box nobody closes.
    Application::setErrorHook([](const QString& message) { std::fprintf(stderr, "error: %s\n", qPrintable(message)); });
    ViewerStart::Options options;
    options.desktopPlayer = !app.arguments().contains(QStringLiteral("--without-desktop-player"));
    const std::unique_ptr<TForm1> form = ViewerStart::start(options);
    // The first frame is painted from the event loop, after the start.
    FirstFrame::Watch watch(form->Image1, [&] { return form->MediaPlayer1->Mode() == mpPlaying; });
    return app.exec();
}
