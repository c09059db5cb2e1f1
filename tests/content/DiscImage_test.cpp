// Disc images as the disc: real images of a small disc tree (xorriso's, and
// raw .bin/.cue made from them) unpacked into a private cache, reused,
// replaced when the image changes, pruned to the last three; bad images get
// their message and leave the cache as it was.
#include "content/DiscImage.h"
#include "content/disc_recognition.h"
#include "support/content_files.h"
#include "support/content_tree.h"
#include "support/disc_images.h"
#include "support/scoped.h"
#include "system/windows_path.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using DiscImages::Kind;

// The disc tree the images are made of, made once for the program.
const QString& discTree()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        const QString root = dir.filePath(QStringLiteral("tree"));
        ContentFiles::writeDiscSkeleton(root);
        ContentTree::writeMenuFiles(root);
        ContentFiles::write(root + QStringLiteral("/dorvmatn/ketab001.rtf"), "{\\rtf1 a book}");
        return true;
    }();
    (void)made;
    static const QString root = dir.filePath(QStringLiteral("tree"));
    return root;
}

// Every file below a folder, relative, with its bytes.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

// Everything below a folder, with sizes: how a test sees that nothing changed.
QStringList listing(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        entries << QStringLiteral("%1 %2").arg(entry.filePath()).arg(entry.isDir() ? -1 : entry.size());
    }
    entries.sort();
    return entries;
}

class DiscImageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(cacheHome.isValid() && images.isValid()); }

    QString makeImage(Kind kind, const QString& name, const QString& tree = discTree(), const QString& volume = QStringLiteral("KESTRUN"))
    {
        const bool raw = kind == Kind::RawMode1 || kind == Kind::RawMode2Form1;
        const QString image = images.filePath(name + (raw ? QStringLiteral(".bin") : QStringLiteral(".iso")));
        DiscImages::make(tree, image, kind, volume);
        return image;
    }

    // Opens, lists and unpacks; the folder, "" on failure (problem set).
    QString unpack(DiscImage& image)
    {
        if (!image.open())
            return {};
        if (const QString folder = image.extractedFolder(); !folder.isEmpty())
            return folder;
        if (!image.scan() || !image.extract())
            return {};
        return image.folder();
    }

    QString cache() const { return cacheHome.path() + QStringLiteral("/kestrun"); }

    QTemporaryDir cacheHome;
    QTemporaryDir images;
    ScopedEnv xdg {"XDG_CACHE_HOME", QFile::encodeName(cacheHome.path())};
};

class EachKind : public DiscImageTest, public ::testing::WithParamInterface<std::pair<Kind, bool>> {};

}

// Each kind unpacks to the tree's files, byte for byte, found by the names
// the programs use; a raw image is named by its .cue or by its .bin.
TEST_P(EachKind, UnpacksTheTreeAsTheProgramsNameIt)
{
    const auto [kind, byCue] = GetParam();
    const QString bin = makeImage(kind, QStringLiteral("disc"));
    DiscImage image(byCue ? DiscImages::cueOf(bin) : bin);
    const QString folder = unpack(image);
    ASSERT_FALSE(folder.isEmpty()) << image.message().toStdString();
    EXPECT_TRUE(folder.startsWith(cache() + QStringLiteral("/discs/KESTRUN-"))) << folder.toStdString();
    EXPECT_TRUE(Content::holdsDisc(folder));
    const QMap<QString, QByteArray> expected = filesBelow(discTree());
    const QMap<QString, QByteArray> got = filesBelow(folder);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QString found = WindowsPath::resolve(folder + u'/' + it.key());
        ASSERT_TRUE(QFileInfo::exists(found)) << it.key().toStdString();
        EXPECT_EQ(got.value(QDir(folder).relativeFilePath(found)), it.value()) << it.key().toStdString();
    }
    for (const QString& name : got.keys()) {
        EXPECT_FALSE(name.contains(u';')) << name.toStdString() << ": the version is stripped";
        if (kind == Kind::Level1 && !name.startsWith(u'.')) {
            EXPECT_EQ(name, name.toUpper()) << "a level 1 image's names are upper case";
        }
    }
    EXPECT_EQ(QDir(cache() + QStringLiteral("/discs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QFileInfo(folder).fileName()})
        << "no .part folder is left";
}

INSTANTIATE_TEST_SUITE_P(Images, EachKind,
                         ::testing::Values(std::pair{Kind::JolietRockRidge, false}, std::pair{Kind::Level1, false},
                                           std::pair{Kind::RawMode1, true}, std::pair{Kind::RawMode1, false},
                                           std::pair{Kind::RawMode2Form1, true}, std::pair{Kind::RawMode2Form1, false}),
                         [](const auto& info) {
                             return std::string(DiscImages::name(info.param.first)) + (info.param.second ? "ByCue" : "ByBin");
                         });

// The same image again is used at once, its folder untouched; once the image
// changes (its time), it is unpacked anew into the same place.
TEST_F(DiscImageTest, TheSameImageIsReusedAndAChangedOneUnpackedAnew)
{
    const QString iso = makeImage(Kind::JolietRockRidge, QStringLiteral("disc"));
    DiscImage first(iso);
    const QString folder = unpack(first);
    ASSERT_FALSE(folder.isEmpty()) << first.message().toStdString();
    const QString marker = folder + QStringLiteral("/dorv/marker");
    ContentFiles::write(marker, "left by the test");

    DiscImage again(iso);
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.extractedFolder(), folder);
    EXPECT_TRUE(QFileInfo::exists(marker)) << "reused, not unpacked again";

    QFile file(iso);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    DiscImage changed(iso);
    ASSERT_TRUE(changed.open());
    EXPECT_EQ(changed.extractedFolder(), QString());
    ASSERT_TRUE(changed.scan());
    ASSERT_TRUE(changed.extract()) << changed.message().toStdString();
    EXPECT_EQ(changed.folder(), folder);
    EXPECT_FALSE(QFileInfo::exists(marker)) << "unpacked anew";
    EXPECT_TRUE(Content::holdsDisc(folder));
    EXPECT_EQ(QDir(cache() + QStringLiteral("/discs")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
}

// Four images in turn: the cache keeps the last three, the first one's folder
// goes; using an older one again makes it the newest.
TEST_F(DiscImageTest, TheCacheKeepsTheLastThreeImages)
{
    QStringList folders;
    for (int i = 0; i < 4; ++i) {
        DiscImage image(makeImage(Kind::JolietRockRidge, QStringLiteral("disc%1").arg(i), discTree(), QStringLiteral("DISC%1").arg(i)));
        folders << unpack(image);
        ASSERT_FALSE(folders.last().isEmpty()) << image.message().toStdString();
        if (i == 2) {
            // The first used again: now the second is the oldest.
            DiscImage firstAgain(images.filePath(QStringLiteral("disc0.iso")));
            ASSERT_EQ(unpack(firstAgain), folders[0]);
        }
    }
    EXPECT_TRUE(QFileInfo::exists(folders[0]));
    EXPECT_FALSE(QFileInfo::exists(folders[1]));
    EXPECT_TRUE(QFileInfo::exists(folders[2]));
    EXPECT_TRUE(QFileInfo::exists(folders[3]));
}

// Each bad image: the problem named, with the file's name, and the cache as
// it was (here: never made).
TEST_F(DiscImageTest, BadImagesAreNamedAndLeaveNothingBehind)
{
    // Not an image: a text file, and a file of random bytes as long as an image.
    const QString text = images.filePath(QStringLiteral("notes.iso"));
    ContentFiles::write(text, "not an image\n");
    const QString noise = images.filePath(QStringLiteral("noise.bin"));
    {
        std::mt19937 random(7);
        QByteArray bytes(1 << 20, '\0');
        for (char& c : bytes)
            c = char(random());
        ContentFiles::write(noise, bytes);
    }
    // Another disc: no list files.
    QTemporaryDir other;
    ContentFiles::write(other.filePath(QStringLiteral("dorvtarh/tarh.jpg")), "x");
    ContentFiles::write(other.filePath(QStringLiteral("readme.txt")), "another disc");
    const QString otherIso = makeImage(Kind::JolietRockRidge, QStringLiteral("other"), other.path());
    // Cut short: a quarter of its files' data gone (xorriso ends an image with
    // 150 sectors of padding, whose loss would cost no file).
    constexpr qint64 kPadding = 150 * 2048;
    const QString whole = makeImage(Kind::JolietRockRidge, QStringLiteral("whole"));
    const QString cut = images.filePath(QStringLiteral("cut.iso"));
    {
        QFile in(whole);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        ContentFiles::write(cut, in.read((in.size() - kPadding) * 3 / 4));
    }
    // A raw image cut the same way, by its cue sheet.
    const QString wholeBin = makeImage(Kind::RawMode1, QStringLiteral("cutraw"));
    ASSERT_TRUE(QFile::resize(wholeBin, (QFileInfo(wholeBin).size() / 2352 - 150) * 3 / 4 * 2352));
    // Unreadable: a cue sheet whose .bin is not there; a folder's name is a
    // folder, not an image, so the unreadable file is the sheet's data.
    const QString lonelyCue = images.filePath(QStringLiteral("lonely.cue"));
    ContentFiles::write(lonelyCue, "FILE \"lonely.bin\" BINARY\n  TRACK 01 MODE1/2352\n");

    // Unreadable, whoever reads it (root too): the cue sheet's data file is a folder.
    const QString folderCue = images.filePath(QStringLiteral("folder.cue"));
    ASSERT_TRUE(QDir().mkpath(images.filePath(QStringLiteral("folder.bin"))));
    ContentFiles::write(folderCue, "FILE \"folder.bin\" BINARY\n  TRACK 01 MODE2/2352\n");

    struct Case {
        QString file;
        DiscImage::Problem problem;
        QString says;
    };
    const QList<Case> cases{
        {text, DiscImage::Problem::NotAnImage, QStringLiteral("is not a disc image")},
        {noise, DiscImage::Problem::NotAnImage, QStringLiteral("is not a disc image")},
        {otherIso, DiscImage::Problem::OtherDisc, QStringLiteral("is not an image of this disc")},
        {cut, DiscImage::Problem::Truncated, QStringLiteral("is cut short")},
        {DiscImages::cueOf(wholeBin), DiscImage::Problem::Truncated, QStringLiteral("is cut short")},
        {lonelyCue, DiscImage::Problem::NotAnImage, QStringLiteral("lonely.bin, is not beside it")},
        {folderCue, DiscImage::Problem::Unreadable, QStringLiteral("cannot be read: Is a directory")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        DiscImage image(c.file);
        EXPECT_EQ(unpack(image), QString());
        EXPECT_EQ(image.problem(), c.problem) << image.message().toStdString();
        EXPECT_TRUE(image.message().contains(u'"' + c.file + u'"'))
            << image.message().toStdString();
        EXPECT_TRUE(image.message().contains(c.says)) << image.message().toStdString();
        EXPECT_FALSE(QFileInfo::exists(cache())) << "nothing written";
    }

    // The cut one names the files past its end: the last of the tree's files
    // in the image, not the first.
    DiscImage image(cut);
    ASSERT_TRUE(image.open());
    EXPECT_FALSE(image.scan());
    EXPECT_FALSE(image.pastEnd().isEmpty());
    EXPECT_FALSE(image.pastEnd().contains(QStringLiteral("dorvmatn/listketab.txt")));
    for (const QString& name : image.pastEnd())
        EXPECT_TRUE(image.message().contains(name)) << image.message().toStdString();

    // Unreadable by its permissions, where they hold (not for root).
    if (::geteuid() != 0) {
        const QString locked = makeImage(Kind::JolietRockRidge, QStringLiteral("locked"));
        ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
        DiscImage lockedImage(locked);
        EXPECT_FALSE(lockedImage.open());
        EXPECT_EQ(lockedImage.problem(), DiscImage::Problem::Unreadable);
        EXPECT_TRUE(lockedImage.message().contains(QStringLiteral("cannot be read: Permission denied"))) << lockedImage.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(cache()));
}

// Cancelled while unpacking: no folder, no .part, the cache as it was before.
TEST_F(DiscImageTest, ACancelledUnpackingLeavesTheCacheAsItWas)
{
    DiscImage kept(makeImage(Kind::JolietRockRidge, QStringLiteral("kept"), discTree(), QStringLiteral("KEPT")));
    ASSERT_FALSE(unpack(kept).isEmpty());
    const QStringList before = listing(cache());
    DiscImage image(makeImage(Kind::RawMode2Form1, QStringLiteral("disc")));
    ASSERT_TRUE(image.open());
    ASSERT_TRUE(image.scan());
    image.cancel();
    EXPECT_FALSE(image.extract());
    EXPECT_EQ(image.problem(), DiscImage::Problem::Cancelled);
    EXPECT_EQ(image.message(), QString());
    EXPECT_EQ(listing(cache()), before);
}

// A disk that fills while unpacking (a small tmpfs as the cache, mounted as
// root): the message says so, and the cache is left as it was.
TEST_F(DiscImageTest, AFullDiskIsNamedAndLeavesTheCacheAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a full disk is made as a small tmpfs, which needs root to mount";
    QTemporaryDir small;
    if (::mount("tmpfs", QFile::encodeName(small.path()).constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount {QFile::encodeName(small.path())};
    ScopedEnv smallCache("XDG_CACHE_HOME", QFile::encodeName(small.path()));

    QTemporaryDir big;
    ContentFiles::copyTree(discTree(), big.path());
    QByteArray noise(1 << 20, '\0');
    std::mt19937 random(3);
    for (char& c : noise)
        c = char(random());
    ContentFiles::write(big.filePath(QStringLiteral("dorv/abcf01.mpg")), noise);
    DiscImage image(makeImage(Kind::JolietRockRidge, QStringLiteral("big"), big.path()));
    ASSERT_TRUE(image.open());
    ASSERT_TRUE(image.scan());
    EXPECT_FALSE(image.extract());
    EXPECT_EQ(image.problem(), DiscImage::Problem::NoSpace);
    EXPECT_TRUE(image.message().contains(QStringLiteral("big.iso\" cannot be unpacked into %1: the disk is full")
                                             .arg(small.path() + QStringLiteral("/kestrun/discs"))))
        << image.message().toStdString();
    EXPECT_EQ(listing(small.path()), QStringList()) << "the cache as it was: empty";
}

// Links in an image (Rock Ridge keeps them) could lead anywhere: they are
// left out, the files beside them unpacked.
TEST_F(DiscImageTest, LinksAreLeftOut)
{
    QTemporaryDir tree;
    ContentFiles::copyTree(discTree(), tree.path());
    ASSERT_TRUE(QDir().mkpath(tree.filePath(QStringLiteral("dorv"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc"), tree.filePath(QStringLiteral("dorv/outside"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/hostname"), tree.filePath(QStringLiteral("dorvmatn/ketab002.rtf"))));
    DiscImage image(makeImage(Kind::JolietRockRidge, QStringLiteral("links"), tree.path()));
    const QString folder = unpack(image);
    ASSERT_FALSE(folder.isEmpty()) << image.message().toStdString();
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/dorv/outside")).exists());
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/dorvmatn/ketab002.rtf")).exists());
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("/dorv/outside")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/dorvtarh/allah.mp3")));
}
