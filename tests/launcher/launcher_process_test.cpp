// The launcher as a program: the real Kestrun started in a content folder.
#include "launcher_content.h"
#include "support/content_files.h"
#include "support/disc_images.h"
#include "support/scoped.h"
#include "support/event_wait.h"
#include "support/start_record.h"
#include "system/NamedMutex.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

const QString kGuardName = QStringLiteral("onecopymutex");

// Whether the process holds a lock on the file (flock, as NamedMutex takes
// it), by the system's table of locks: "1: FLOCK ADVISORY WRITE <pid>
// <major>:<minor>:<inode> 0 EOF".
bool locksFile(qint64 pid, const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inode = ':' + QByteArray::number(qulonglong(st.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[1] == "FLOCK" && fields[4].toLongLong() == pid && fields[5].endsWith(inode))
            return true;
    }
    return false;
}

// Each test has a private runtime folder, so the guard is shared only by the
// launchers it starts, never by those of another test running beside it.
class LauncherProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(content.isValid() && runtime.isValid());
        ASSERT_TRUE(LauncherContent::writeAll(content.path(), 600));
    }

    // Starts Kestrun on the named Qt platform.
    std::unique_ptr<QProcess> start(const QString& platform, const QStringList& args = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(content.path());
        process->start(QStringLiteral(KESTRUN_PATH), args);
        EXPECT_TRUE(process->waitForStarted(30000));
        return process;
    }

    // Whether the process took the guard: it keeps the lock file open while it
    // holds it, and another attempt then finds it held.
    bool holdsGuard(QProcess& process)
    {
        const QString lockFile = NamedMutex::lockFilePath(kGuardName);
        const QString fds = QStringLiteral("/proc/%1/fd").arg(process.processId());
        const bool open = QTest::qWaitFor([&] {
            if (process.state() != QProcess::Running)
                return true;
            for (const QString& fd : QDir(fds).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
                if (QFile::symLinkTarget(fds + u'/' + fd) == lockFile)
                    return true;
            }
            return false;
        }, 30000);
        if (!open || process.state() != QProcess::Running)
            return false;
        // The lock follows the open. Trying it before it is taken would take
        // it from under the launcher, which would then end as a second copy:
        // the system's lock table says when it is the launcher's.
        if (!waitUntil([&] { return process.state() != QProcess::Running || locksFile(process.processId(), lockFile); }, 30000))
            return false;
        return process.state() == QProcess::Running
            && NamedMutex::tryAcquire(kGuardName).outcome() == NamedMutex::Outcome::HeldByAnother;
    }

    QTemporaryDir content;
    QTemporaryDir runtime;
    ScopedEnv runtimeDir {"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
};

}

// A launcher that reached its window would abort on a platform that does not
// exist; one that ends normally with 0 there ended before any window.
TEST_F(LauncherProcess, SecondCopyEndsAtOnceWithoutAWindowAndALaterOneRuns)
{
    auto first = start(QStringLiteral("offscreen"));
    ASSERT_TRUE(holdsGuard(*first));

    auto second = start(QStringLiteral("no-such-platform"));
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().isEmpty());
    EXPECT_EQ(first->state(), QProcess::Running);

    // However the first ends, the system gives its guard back.
    first->kill();
    ASSERT_TRUE(first->waitForFinished(30000));

    auto later = start(QStringLiteral("offscreen"));
    EXPECT_TRUE(holdsGuard(*later));
    pump(500);
    EXPECT_EQ(later->state(), QProcess::Running) << "it runs on";
    later->kill();
    later->waitForFinished(30000);
}

TEST_F(LauncherProcess, WithTheGuardFreeTheLauncherGoesOnToItsWindow)
{
    auto alone = start(QStringLiteral("no-such-platform"));
    ASSERT_TRUE(alone->waitForFinished(30000));
    EXPECT_FALSE(alone->exitStatus() == QProcess::NormalExit && alone->exitCode() == 0);
}

// Given a disc image, the launcher unpacks it into the user's cache and runs
// in that folder, where the run button starts the viewer.
TEST_F(LauncherProcess, GivenAnImageItRunsInItsUnpackedFolder)
{
    ContentFiles::writeDiscSkeleton(content.path());
    QTemporaryDir images;
    QTemporaryDir cacheHome;
    ScopedEnv xdg("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    const QString iso = images.filePath(QStringLiteral("disc.iso"));
    DiscImages::make(content.path(), iso, DiscImages::Kind::JolietRockRidge);

    auto launcher = start(QStringLiteral("offscreen"), {iso});
    const QString discs = cacheHome.path() + QStringLiteral("/kestrun/discs/");
    const QString cwd = QStringLiteral("/proc/%1/cwd").arg(launcher->processId());
    // While unpacking it works in the .part folder; then in the disc's own.
    auto inDisc = [&] {
        const QString now = QFileInfo(cwd).canonicalFilePath();
        return now.startsWith(discs) && !now.contains(QStringLiteral(".part-"));
    };
    EXPECT_TRUE(waitUntil([&] { return launcher->state() != QProcess::Running || inDisc(); }, 30000));
    ASSERT_EQ(launcher->state(), QProcess::Running) << launcher->readAllStandardError().toStdString();
    const QString folder = QFileInfo(cwd).canonicalFilePath();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/dorvtarh/tarh.jpg"))) << folder.toStdString();
    EXPECT_TRUE(holdsGuard(*launcher)) << "on to its window";
    launcher->kill();
    launcher->waitForFinished(30000);
}

// Under --wait with no disc anywhere the launcher runs on, waiting; the disc
// put in under the searched root starts the viewer there and the launcher ends.
TEST_F(LauncherProcess, WaitingStartsTheViewerOnceTheDiscIsPutIn)
{
    QTemporaryDir root, nowhere, made;
    ASSERT_TRUE(root.isValid() && nowhere.isValid() && made.isValid());
    const QString disc = made.filePath(QStringLiteral("disc"));
    for (const char* sub : {"dorvtarh", "dorvmatn", "dorv"})
        ASSERT_TRUE(QDir().mkpath(disc + u'/' + QLatin1String(sub)));
    for (const char* list : {"dorvmatn/navarha.txt", "dorvmatn/listketab.txt"}) {
        QFile file(disc + u'/' + QLatin1String(list));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(RECORDER_PATH), disc + QStringLiteral("/Kestrav.dll")));
    const QString recordPath = made.filePath(QStringLiteral("record"));

    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KESTRUN_DISC_SEARCH"), root.path());
    env.insert(QStringLiteral("KESTRUN_TEST_RECORD"), recordPath);
    launcher.setProcessEnvironment(env);
    launcher.setWorkingDirectory(nowhere.path());
    launcher.start(QStringLiteral(KESTRUN_PATH), {QStringLiteral("--wait")});
    ASSERT_TRUE(launcher.waitForStarted(30000));
    ASSERT_TRUE(holdsGuard(launcher)) << "it waits, rather than ending with the box";
    EXPECT_FALSE(QFile::exists(recordPath));

    ASSERT_TRUE(QDir().rename(disc, root.filePath(QStringLiteral("cdrom"))));
    ASSERT_TRUE(launcher.waitForFinished(60000));
    EXPECT_EQ(launcher.exitCode(), 0);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(recordPath); }, 30000));
    const QString at = QFileInfo(root.filePath(QStringLiteral("cdrom"))).canonicalFilePath();
    EXPECT_EQ(readStartRecord(recordPath)["cwd"], at.toStdString());
}
