#pragma once

#include <QString>

// Opening a disc image named where a folder may be: its folder in the
// cache, unpacked first when it is not there yet (see Content's DiscImage).
namespace Startup {

struct ImageFolder {
    QString folder;      // the unpacked disc; "" when there is none
    QString problem;     // what is wrong, for the user; "" when nothing is
    bool cancelled = false;
};

// Whether the name given for the disc is a file, which is then taken for an
// image.
bool namesImage(const QString& name);

// The image's folder. With showWindow a window shows the unpacking's
// progress and can cancel it (it shows only when the unpacking lasts);
// without, the image is unpacked on this thread.
ImageFolder openImage(const QString& image, bool showWindow);

}
