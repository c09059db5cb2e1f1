#include "TPicture.h"

#include "app/exceptions.h"
#include "TBitmap.h"
#include "TJPEGImage.h"
#include "system/file_read.h"
#include "system/windows_path.h"

std::unique_ptr<TGraphic> TPicture::graphicFor(const QString& extension)
{
    if (extension.compare(u"bmp", Qt::CaseInsensitive) == 0)
        return std::make_unique<TBitmap>();
    if (extension.compare(u"jpg", Qt::CaseInsensitive) == 0 || extension.compare(u"jpeg", Qt::CaseInsensitive) == 0)
        return std::make_unique<TJPEGImage>();
    return nullptr;
}

void TPicture::loadFromFile(const QString& path)
{
    const QString extension = WindowsPath::extension(path);
    std::unique_ptr<TGraphic> graphic = graphicFor(extension);
    if (!graphic)
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    graphic->loadFromBytes(readWholeFile(path));
    graphic_ = std::move(graphic);
    changed();
}

void TPicture::loadFromData(const QByteArray& bytes, const QString& extension)
{
    std::unique_ptr<TGraphic> graphic = graphicFor(extension);
    if (!graphic)
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    graphic->loadFromBytes(bytes);
    graphic_ = std::move(graphic);
    changed();
}

TPicture& TPicture::operator=(const TPicture& other)
{
    if (this != &other)
        setGraphic(other.graphic_);
    return *this;
}

void TPicture::clear()
{
    graphic_.reset();
    changed();
}

void TPicture::setGraphic(std::shared_ptr<TGraphic> graphic)
{
    graphic_ = std::move(graphic);
    changed();
}

void TPicture::changed()
{
    if (OnChange)
        OnChange();
}
