/*
 * Creates the viewer's form, gives it kept places when resuming, runs its creation and then its
 * show handler, and places and shows the window as the options ask.
 */
#include "viewer_start.h"

#include "KeptPlaces.h"
#include "app/Application.h"
#include "content/disc_identity.h"

#include <QDir>

namespace ViewerStart {

std::unique_ptr<TForm1> start(const Options& options)
{
    auto form = std::make_unique<TForm1>(nullptr, options.pages);
    if (options.resume)
        form->keepPlaces(std::make_unique<KeptPlaces>(Content::discIdentity(QDir::currentPath())));
    form->setDesktopPlayer(options.desktopPlayer);
    // A failure while the window is created is reported, and the window is
    // still shown.
    Application::dispatch([&] { form->FormCreate(form.get()); });
    Application::dispatch([&] { form->FormShow(form.get()); });
    if (options.pageAreaAtOrigin) {
        // The handlers leave the window maximised, so the normal state comes first for the 800 x
        // 600 geometry to take effect.
        form->setWindowState(Qt::WindowNoState);
        form->setGeometry(0, 0, 800, 600);
    }
    if (options.show)
        form->show();
    return form;
}

}
