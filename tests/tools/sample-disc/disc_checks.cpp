#include "disc_checks.h"

#include "app/exceptions.h"
#include "graphics/TPicture.h"
#include "graphics/jpeg_errors.h"
#include "media/MciDevice.h"
#include "system/file_read.h"
#include "system/windows_path.h"

#include <QDir>

namespace DiscChecks {

Picture loadPicture(const QString& name)
{
    Picture out;
    try {
        TPicture picture;
        picture.loadFromFile(name);
        if (!picture.Graphic()) {
            out.error = QStringLiteral("no graphic");
            return out;
        }
        const QImage& image = picture.Graphic()->image();
        if (image.size() != QSize(picture.Width(), picture.Height())) {
            out.error = QStringLiteral("decoded %1 x %2").arg(image.width()).arg(image.height());
            return out;
        }
        out.width = picture.Width();
        out.height = picture.Height();
    } catch (const Exception& e) {
        out.error = e.message();
    }
    return out;
}

JpegHeader readJpegHeader(const QString& name)
{
    JpegHeader out;
    QByteArray bytes;
    try {
        bytes = readWholeFile(name);
    } catch (const Exception& e) {
        out.error = e.message();
        return out;
    }
    jpeg_decompress_struct cinfo {};
    JpegErrorJump err;
    cinfo.err = catchJpegErrors(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        out.error = QString::fromLatin1(err.message);
        return out;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    out.progressive = cinfo.progressive_mode;
    out.components = cinfo.num_components;
    jpeg_destroy_decompress(&cinfo);
    return out;
}

Media openMedia(const QString& name)
{
    Media out;
    MciDevice device;
    if (const int error = device.open(WindowsPath::resolve(name))) {
        out.error = MciDevice::errorString(error);
        return out;
    }
    out.ms = device.length();
    out.video = device.hasVideo();
    device.close();
    return out;
}

bool hasArabicLetters(const QString& text)
{
    int letters = 0;
    for (QChar c : text)
        letters += (c.unicode() >= 0x0621 && c.unicode() <= 0x064A) || c.unicode() == 0x067E || c.unicode() == 0x06AF;
    return letters >= 3;
}

}
