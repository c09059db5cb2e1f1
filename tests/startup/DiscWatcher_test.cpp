// Watching for the disc: a disc mounted where the searched folders show no
// change of their own (a bind mount over a folder there, as a drive's mount
// point fills when a disc is put in) is seen through the mount table alone;
// a copy written into a watched folder two levels down is seen through the
// folders; taking it out again is heard too.
#include "startup/DiscWatcher.h"

#include "support/event_wait.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/mount.h>

namespace {

bool writeDisc(const QString& folder)
{
    for (const char* sub : {"dorvtarh", "dorvmatn", "dorv"}) {
        if (!QDir().mkpath(folder + u'/' + QLatin1String(sub)))
            return false;
    }
    for (const char* list : {"dorvmatn/navarha.txt", "dorvmatn/listketab.txt"}) {
        QFile file(folder + u'/' + QLatin1String(list));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

struct Heard {
    int times = 0;
    QStringList discs;
};

}

TEST(DiscWatcher, ADiscMountedIsSeenThroughTheMountTable)
{
    QTemporaryDir root, disc;
    ASSERT_TRUE(root.isValid() && disc.isValid());
    ASSERT_TRUE(writeDisc(disc.path()));
    const QString drive = root.filePath(QStringLiteral("cdrom"));
    ASSERT_TRUE(QDir().mkpath(drive));

    Heard heard;
    Startup::DiscWatcher watcher({root.path()}, [&](const QStringList& discs) { ++heard.times; heard.discs = discs; });
    EXPECT_TRUE(watcher.discs().isEmpty());
    if (::mount(QFile::encodeName(disc.path()).constData(), QFile::encodeName(drive).constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no mount allowed here: " << std::strerror(errno);
    const bool seen = waitUntil([&] { return heard.times > 0; }, 30000);
    const QStringList discs = heard.discs;
    ::umount2(QFile::encodeName(drive).constData(), MNT_DETACH);
    ASSERT_TRUE(seen);
    EXPECT_EQ(discs, QStringList{QFileInfo(drive).canonicalFilePath()});
    EXPECT_TRUE(waitUntil([&] { return heard.times == 2 && heard.discs.isEmpty(); }, 30000)) << "the disc taken out";
}

TEST(DiscWatcher, ACopyTwoFoldersDownIsSeenAndItsRemovalToo)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    Heard heard;
    Startup::DiscWatcher watcher({root.path()}, [&](const QStringList& discs) { ++heard.times; heard.discs = discs; });
    const QString user = root.filePath(QStringLiteral("user"));
    ASSERT_TRUE(QDir().mkpath(user + QStringLiteral("/label")));
    // The folders are watched once they are there: nothing is a disc yet.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(user).isDir(); }, 1000));
    pump(600);
    EXPECT_EQ(heard.times, 0);
    ASSERT_TRUE(writeDisc(user + QStringLiteral("/label")));
    ASSERT_TRUE(waitUntil([&] { return heard.times == 1; }, 30000));
    EXPECT_EQ(heard.discs, QStringList{QFileInfo(user + QStringLiteral("/label")).canonicalFilePath()});
    ASSERT_TRUE(QDir(user + QStringLiteral("/label/dorv")).removeRecursively());
    EXPECT_TRUE(waitUntil([&] { return heard.times == 2 && heard.discs.isEmpty(); }, 30000));
}
