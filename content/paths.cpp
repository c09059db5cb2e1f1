#include "paths.h"

namespace Content {

namespace {

QString numbered(const char* prefix, int n, const char* suffix)
{
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(n, 2, 10, QLatin1Char('0')).arg(QLatin1String(suffix));
}

}

QString menuCaption(int item)
{
    return numbered("dorvtarh\\m", item, ".jpg");
}

QString pageArtwork(int page)
{
    return numbered("dorvtarh\\tarh", page, ".jpg");
}

QString galleryPicture(int n)
{
    return numbered("dorv\\s", n, ".jpg");
}

QString audioClip(int n)
{
    return numbered("dorv\\abcs", n, ".mp3");
}

QString videoClip(int n)
{
    return numbered("dorv\\abcf", n, ".mpg");
}

QString aboutText(int n)
{
    return numbered("dorvmatn\\about", n, ".rtf");
}

const QStringList& folders()
{
    static const QStringList names = {QStringLiteral("dorvtarh"), QStringLiteral("dorvmatn"), QStringLiteral("dorv")};
    return names;
}

}
