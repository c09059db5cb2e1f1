#include "launcher_content.h"

#include "support/test_media.h"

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
    TestMedia::WaveFormat format; // 16-bit mono PCM at 22050 Hz
    const int samples = int(qint64(format.rate) * ms / 1000);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < samples; ++i)
        out << qint16(std::lround(8000 * std::sin(2 * std::numbers::pi * 440 * i / format.rate)));
    return TestMedia::writeWave(contentDir + QStringLiteral("/rabana.wav"), format, data);
}

bool writeAll(const QString& contentDir, int soundMs)
{
    return writeIntroPicture(contentDir) && writeIntroSound(contentDir, soundMs);
}

}
