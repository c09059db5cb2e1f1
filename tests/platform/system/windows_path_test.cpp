#include "app/exceptions.h"
#include "system/file_read.h"
#include "system/windows_path.h"

#include "support/content_root.h"
#include "support/failure.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString messageOf(const QString& path)
{
    return failure<EFOpenError>([&] { readWholeFile(path); });
}

}

TEST_F(ContentRoot, FullPathJoinsTheWorkingDirectoryWithSlashes)
{
    EXPECT_EQ(WindowsPath::fullPath(QStringLiteral("dorvtarh\\m01.jpg")), root() + "/dorvtarh/m01.jpg");
    EXPECT_EQ(WindowsPath::fullPath(QStringLiteral("KERIV 001.mp3")), root() + "/KERIV 001.mp3");
    EXPECT_EQ(WindowsPath::fullPath(QStringLiteral("/abs/x.txt")), "/abs/x.txt");
}

TEST_F(ContentRoot, ComponentsMatchWithoutRegardToCase)
{
    write(QStringLiteral("DorvMatn/ListKetab.TXT"), "k=v");
    write(QStringLiteral("KERIV 001.MP3"), "mp3");
    EXPECT_EQ(WindowsPath::resolve(QStringLiteral("dorvmatn\\listketab.txt")), root() + "/DorvMatn/ListKetab.TXT");
    EXPECT_EQ(readWholeFile(QStringLiteral("DORVMATN\\listketab.txt")), QByteArray("k=v"));
    EXPECT_EQ(readWholeFile(QStringLiteral("KERIV 001.mp3")), QByteArray("mp3"));
    // The exact name wins where it exists.
    write(QStringLiteral("dorvmatn/listketab.txt"), "exact");
    EXPECT_EQ(readWholeFile(QStringLiteral("dorvmatn\\listketab.txt")), QByteArray("exact"));
}

TEST_F(ContentRoot, MissingFileNamesTheFullPathAndTheSystemsReason)
{
    QDir().mkpath(QStringLiteral("DORVMATN"));
    EXPECT_EQ(messageOf(QStringLiteral("dorvmatn\\navarha.txt")),
              QStringLiteral("Cannot open file \"%1/dorvmatn/navarha.txt\". No such file or directory").arg(root()));
    EXPECT_EQ(messageOf(QStringLiteral("nodir\\x.jpg")),
              QStringLiteral("Cannot open file \"%1/nodir/x.jpg\". No such file or directory").arg(root()));
    EXPECT_EQ(messageOf(QStringLiteral("dorvmatn")),
              QStringLiteral("Cannot open file \"%1/dorvmatn\". Is a directory").arg(root()));
}

TEST_F(ContentRoot, EmptyFileReadsAsNoBytes)
{
    write(QStringLiteral("empty.txt"), QByteArray());
    EXPECT_TRUE(readWholeFile(QStringLiteral("empty.txt")).isEmpty());
}

TEST(WindowsPathExtension, LastComponentsTextAfterItsLastDot)
{
    const struct { const char* path; const char* ext; } cases[] = {
        {"dorv\\s01.jpg", "jpg"}, {"dorvtarh\\tarh1.BMP", "BMP"}, {"a.b.jpeg", "jpeg"},
        {"", ""}, {"dorvtarh\\tarh1", ""}, {"dir.x\\file", ""}, {"dir.x/file", ""}, {"name.", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsPath::extension(QString::fromUtf8(c.path)), QString::fromUtf8(c.ext)) << c.path;
}

TEST(WindowsPathRoot, FullPathAtTheFileSystemRootHasOneSlash)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/")));
    const QString full = WindowsPath::fullPath(QStringLiteral("dorv\\s01.jpg"));
    QDir::setCurrent(previous);
    EXPECT_EQ(full, "/dorv/s01.jpg");
}
