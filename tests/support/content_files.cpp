#include "content_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace ContentFiles {

QString onDisk(const QString& root, const QString& contentPath)
{
    return QDir(root).filePath(QString(contentPath).replace(u'\\', u'/'));
}

void write(const QString& path, const QByteArray& bytes)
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

void copy(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString() << " -> " << to.toStdString();
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        copy(file, QDir(to).filePath(QDir(from).relativeFilePath(file)));
    }
}

void writeDiscSkeleton(const QString& folder, bool upper)
{
    auto name = [upper](const char* n) { return upper ? QString::fromLatin1(n).toUpper() : QString::fromLatin1(n); };
    for (const char* sub : {"dorvtarh", "dorv", "dorvmatn"})
        ASSERT_TRUE(QDir().mkpath(folder + u'/' + name(sub)));
    for (const char* list : {"dorvmatn/navarha.txt", "dorvmatn/listketab.txt"})
        write(folder + u'/' + name(list), "001=a\r\n");
}

}
