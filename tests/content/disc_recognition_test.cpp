// What tells the disc and a content folder apart from any other folder.
#include "content/disc_recognition.h"
#include "support/content_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DiscRecognition, TheFoldersAndTheListsMakeTheDisc)
{
    QTemporaryDir tmp;
    const QString disc = tmp.filePath(QStringLiteral("disc"));
    ContentFiles::writeDiscSkeleton(disc);
    EXPECT_TRUE(Content::holdsDisc(disc));
    EXPECT_TRUE(Content::holdsContent(disc));
    const QString upper = tmp.filePath(QStringLiteral("upper"));
    ContentFiles::writeDiscSkeleton(upper, true);
    EXPECT_TRUE(Content::holdsDisc(upper)) << "names compared without regard to case";
    ASSERT_TRUE(QFile::remove(upper + QStringLiteral("/DORVMATN/LISTKETAB.TXT")));
    EXPECT_FALSE(Content::holdsDisc(upper));
    EXPECT_TRUE(Content::holdsContent(upper));
    EXPECT_FALSE(Content::holdsDisc(tmp.path()));
}

// A working directory holding anything of the content tree at its top is a
// content folder: the programs run there as they always did.
TEST(DiscRecognition, AnyContentAtTheTopMakesAContentFolder)
{
    const struct {
        const char* entry;
        bool isFolder;
        bool content;
    } cases[] = {
        {"dorvtarh", true, true}, {"DORV", true, true}, {"rabana.wav", false, true},
        {"KERIV 001.mp3", false, true}, {"keriv 7.MP3", false, true},
        {"Documents", true, false}, {"dorvtarh.txt", false, false}, {"KERIV 001.wav", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QString::fromLatin1(c.entry));
        if (c.isFolder) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(Content::holdsContent(tmp.path()), c.content);
    }
}
