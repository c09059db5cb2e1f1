// Finding the disc on mounted media: fake mount trees with no disc, one disc
// and two, and the programs' choice of content folder.
#include "startup/disc_finder.h"
#include "startup/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/content_files.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Startup;

namespace {

void makeFolder(const QString& path)
{
    ASSERT_TRUE(QDir().mkpath(path));
}

QString canonical(const QString& path)
{
    return QDir(path).canonicalPath();
}

class ScopedSearch {
public:
    explicit ScopedSearch(const QByteArray& roots) { qputenv("KESTRUN_DISC_SEARCH", roots); }
    ~ScopedSearch() { qunsetenv("KESTRUN_DISC_SEARCH"); }
};

class ScopedCwd {
public:
    explicit ScopedCwd(const QString& dir) { QDir::setCurrent(dir); }
    ~ScopedCwd() { QDir::setCurrent(saved_); }

private:
    QString saved_ = QDir::currentPath();
};

// A fake /media and /mnt under one temporary folder.
struct FakeMedia {
    FakeMedia()
    {
        EXPECT_TRUE(tmp.isValid());
        media = tmp.filePath(QStringLiteral("media"));
        mnt = tmp.filePath(QStringLiteral("mnt"));
        makeFolder(media + QStringLiteral("/cdrom0"));          // an empty drive
        makeFolder(media + QStringLiteral("/user/USB STICK/photos"));
        makeFolder(mnt);
    }
    QStringList roots() const { return {media, mnt}; }
    QTemporaryDir tmp;
    QString media;
    QString mnt;
};

struct MountTree : ::testing::Test, FakeMedia {};

}

TEST_F(MountTree, NoDisc)
{
    EXPECT_TRUE(findDiscs(roots()).isEmpty());
}

TEST(DiscFinder, OneDiscAtEachDepth)
{
    const struct {
        const char* where;
        bool upper;
    } places[] = {
        {"mnt", false},                  // mounted on /mnt itself
        {"media/cdrom0", false},         // /media/cdrom0
        {"media/user/USB STICK", true},  // /media/<user>/<label>
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        FakeMedia tree;
        const QString disc = tree.tmp.filePath(QString::fromLatin1(place.where));
        ContentFiles::writeDiscSkeleton(disc, place.upper);
        EXPECT_EQ(findDiscs(tree.roots()), QStringList{canonical(disc)});
    }
}

TEST_F(MountTree, TwoDiscs)
{
    ContentFiles::writeDiscSkeleton(media + QStringLiteral("/cdrom0"));
    ContentFiles::writeDiscSkeleton(media + QStringLiteral("/user/COPY"));
    EXPECT_EQ(findDiscs(roots()), (QStringList{canonical(media + QStringLiteral("/cdrom0")), canonical(media + QStringLiteral("/user/COPY"))}));
}

// /media/cdrom is a link to /media/cdrom0 on Debian: one disc, not two.
// Nothing below a disc is searched, and a disc deeper than two levels is not
// looked for.
TEST_F(MountTree, EachDiscOnceAndNothingBelowIt)
{
    ContentFiles::writeDiscSkeleton(media + QStringLiteral("/cdrom0"));
    ASSERT_TRUE(QFile::link(media + QStringLiteral("/cdrom0"), media + QStringLiteral("/cdrom")));
    ContentFiles::writeDiscSkeleton(media + QStringLiteral("/cdrom0/dorv/backup"));
    ContentFiles::writeDiscSkeleton(media + QStringLiteral("/user/USB STICK/photos/old"));
    EXPECT_EQ(findDiscs(roots()), QStringList{canonical(media + QStringLiteral("/cdrom0"))});
    EXPECT_EQ(findDiscs(roots() << QStringLiteral("/no/such/folder")), QStringList{canonical(media + QStringLiteral("/cdrom0"))});
}

TEST_F(MountTree, SearchRootsFromTheEnvironment)
{
    {
        ScopedSearch search(QFile::encodeName(media + u':' + mnt));
        EXPECT_EQ(discSearchRoots(), roots());
    }
    const QStringList defaults = discSearchRoots();
    EXPECT_EQ(defaults.first(), QStringLiteral("/media"));
    EXPECT_EQ(defaults.last(), QStringLiteral("/mnt"));
}

// The content folder a program runs in: the folder named, else the working
// directory when it holds content, else the one disc found; none or two
// found, the problem tells how to start the program.
TEST_F(MountTree, TheContentFolderChosen)
{
    const QString home = tmp.filePath(QStringLiteral("home"));
    makeFolder(home);
    ScopedCwd cwd(home);
    ScopedSearch search(QFile::encodeName(media + u':' + mnt));

    ContentFolder none = locateContent(Program::Launcher, {});
    EXPECT_TRUE(none.folder.isEmpty());
    EXPECT_TRUE(none.problem.contains(QStringLiteral("The disc was not found"))) << none.problem.toStdString();
    EXPECT_TRUE(none.problem.contains(QStringLiteral("\"kestrun /media/cdrom\"")));
    EXPECT_TRUE(none.problem.contains(media));

    const QString disc = media + QStringLiteral("/user/DISC");
    ContentFiles::writeDiscSkeleton(disc);
    EXPECT_EQ(locateContent(Program::Viewer, {}).folder, canonical(disc));
    EXPECT_TRUE(enterContentFolder(Program::Viewer, {}, false));
    EXPECT_EQ(QDir::currentPath(), canonical(disc));
    QDir::setCurrent(home);

    ContentFiles::writeDiscSkeleton(mnt);
    const ContentFolder two = locateContent(Program::Viewer, {});
    EXPECT_TRUE(two.folder.isEmpty());
    EXPECT_TRUE(two.problem.contains(QStringLiteral("more than one place:\n%1\n%2").arg(canonical(disc), canonical(mnt))))
        << two.problem.toStdString();
    EXPECT_TRUE(two.problem.contains(QStringLiteral("\"kestrav %1\"").arg(canonical(disc))));
    EXPECT_FALSE(enterContentFolder(Program::Viewer, {}, false));
    EXPECT_EQ(QDir::currentPath(), home);

    // Content in the working directory: no search, whatever is mounted.
    makeFolder(home + QStringLiteral("/dorvtarh"));
    EXPECT_EQ(locateContent(Program::Viewer, {}).folder, home);

    // A folder named is taken as it is.
    Options named;
    named.folder = QStringLiteral("../mnt");
    EXPECT_EQ(locateContent(Program::Viewer, named).folder, QDir::cleanPath(home + QStringLiteral("/../mnt")));
    named.folder = QStringLiteral("no-such-folder");
    EXPECT_EQ(locateContent(Program::Viewer, named).problem, QStringLiteral("The folder \"no-such-folder\" does not exist."));
    QFile file(home + QStringLiteral("/rabana.wav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file named is taken for a disc image, which this one is not.
    named.folder = QStringLiteral("rabana.wav");
    EXPECT_TRUE(locateContent(Program::Viewer, named).problem.startsWith(QStringLiteral("The file \"rabana.wav\" is not a disc image: ")))
        << locateContent(Program::Viewer, named).problem.toStdString();
    EXPECT_EQ(locateContent(Program::Viewer, named).image, QString());
}
