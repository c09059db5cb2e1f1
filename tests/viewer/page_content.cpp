#include "page_content.h"

#include "viewer/Unit1.h"
#include "platform/controls/user_input.h"
#include "support/test_media.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace PageContent {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

void writePicture(const QString& path, QSize size, QColor colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

void writeToneMp3(const QString& path, double seconds)
{
    QDir().mkpath(QFileInfo(path).path());
    QString why;
    ASSERT_TRUE(TestMedia::writeQuietTone(path, seconds, &why)) << why.toStdString();
}

}
