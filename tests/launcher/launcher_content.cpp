#include "launcher_content.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cmath>
#include <numbers>

namespace LauncherContent {

bool writeIntroPicture(const QString& contentDir)
{
    if (!QDir(contentDir).mkpath(QStringLiteral("dorvtarh")))
        return false;
    QImage picture(709, 472, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    return picture.save(contentDir + QStringLiteral("/dorvtarh/tarh.jpg"), "JPEG", 95);
}

bool writeIntroSound(const QString& contentDir, int ms)
{
    constexpr quint32 kRate = 22050;
    constexpr quint16 kChannels = 1;
    constexpr quint16 kBits = 16;
    const quint32 samples = quint32(qint64(kRate) * ms / 1000);
    const quint32 dataBytes = samples * kChannels * kBits / 8;

    QFile file(contentDir + QStringLiteral("/rabana.wav"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVE", 4);
    out.writeRawData("fmt ", 4);
    out << quint32(16) << quint16(1) /* PCM */ << kChannels << kRate
        << quint32(kRate * kChannels * kBits / 8) << quint16(kChannels * kBits / 8) << kBits;
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(std::lround(8000 * std::sin(2 * std::numbers::pi * 440 * i / kRate)));
    return out.status() == QDataStream::Ok && file.flush();
}

bool writeAll(const QString& contentDir, int soundMs)
{
    return writeIntroPicture(contentDir) && writeIntroSound(contentDir, soundMs);
}

}
