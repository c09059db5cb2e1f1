#include "image_opening.h"

#include "ExtractionWindow.h"
#include "content/DiscImage.h"

#include <QFileInfo>

namespace Startup {

bool namesImage(const QString& name)
{
    const QFileInfo info(name);
    return info.exists() && !info.isDir();
}

ImageFolder openImage(const QString& path, bool showWindow)
{
    DiscImage image(path);
    if (!image.open())
        return {{}, image.message()};
    if (const QString folder = image.extractedFolder(); !folder.isEmpty())
        return {folder, {}};
    if (!image.scan())
        return {{}, image.message()};
    if (showWindow) {
        ExtractionWindow window(image, QFileInfo(path).fileName());
        window.run();
    } else {
        image.extract();
    }
    if (image.problem() == DiscImage::Problem::Cancelled)
        return {{}, {}, true};
    return {image.folder(), image.message()};
}

}
