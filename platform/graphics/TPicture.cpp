/*
 * Loads pictures for TPicture. The file extension selects a TGraphic subclass, the bytes are
 * decoded into a new instance, and only then is it installed as the shared graphic. Every change
 * goes through setGraphic() or clear(), and both call OnChange.
 */
#include "TPicture.h"

#include "app/exceptions.h"
#include "TBitmap.h"
#include "TJPEGImage.h"
#include "system/file_read.h"
#include "system/windows_path.h"

// Only bmp, jpg and jpeg are recognised; any other extension, including an empty one, returns
// null.
std::unique_ptr<TGraphic> TPicture::graphicFor(const QString& extension)
{
    if (extension.compare(u"bmp", Qt::CaseInsensitive) == 0)
        return std::make_unique<TBitmap>();
    if (extension.compare(u"jpg", Qt::CaseInsensitive) == 0 || extension.compare(u"jpeg", Qt::CaseInsensitive) == 0)
        return std::make_unique<TJPEGImage>();
    return nullptr;
}

namespace {
std::unique_ptr<TGraphic> requireGraphicFor(const QString& extension)
{
    std::unique_ptr<TGraphic> graphic = TPicture::graphicFor(extension);
    if (!graphic)
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    return graphic;
}
}

void TPicture::loadFromFile(const QString& path)
{
    // The extension is checked first, so an unknown type throws before the file is opened.
    std::unique_ptr<TGraphic> graphic = requireGraphicFor(WindowsPath::extension(path));
    graphic->loadFromBytes(readWholeFile(path));
    // Reached only when loadFromBytes did not throw, so a failed decode leaves graphic_ unchanged
    // and OnChange is not fired.
    setGraphic(std::move(graphic));
}

void TPicture::loadFromData(const QByteArray& bytes, const QString& extension)
{
    std::unique_ptr<TGraphic> graphic = requireGraphicFor(extension);
    graphic->loadFromBytes(bytes);
    setGraphic(std::move(graphic));
}

TPicture& TPicture::operator=(const TPicture& other)
{
    // Self-assignment changes nothing and does not fire OnChange.
    if (this != &other)
        setGraphic(other.graphic_);
    return *this;
}

void TPicture::clear()
{
    graphic_.reset();
    // Fires even when the picture was already empty.
    changed();
}

void TPicture::setGraphic(std::shared_ptr<TGraphic> graphic)
{
    graphic_ = std::move(graphic);
    // The assignment comes before the notification, so handlers see the new graphic through
    // Graphic().
    changed();
}

void TPicture::changed()
{
    if (OnChange)
        OnChange();
}
