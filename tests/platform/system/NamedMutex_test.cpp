#include "system/NamedMutex.h"

#include "system_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Outcome = NamedMutex::Outcome;

// Each test gets a runtime folder of its own, so a launcher running on the
// machine, or a test running beside this one, is never in the way.
class NamedMutexTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime.isValid()); }

    QTemporaryDir runtime;
    ScopedEnv runtimeDir {"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
};

TEST_F(NamedMutexTest, HeldAcrossProcessesUntilItsHolderEndsEvenByKill)
{
    const QString name = QStringLiteral("onecopymutex");
    QProcess holder;
    holder.start(QStringLiteral(MUTEX_HELPER_PATH), {name, QStringLiteral("hold")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readLine().trimmed(), "0");

    EXPECT_EQ(NamedMutex::tryAcquire(name).outcome(), Outcome::HeldByAnother);
    EXPECT_EQ(mutexOutcomeInOtherProcess(name), int(Outcome::HeldByAnother));

    holder.kill(); // SIGKILL: the holder gets no chance to let go itself
    ASSERT_TRUE(holder.waitForFinished(30000));

    NamedMutex mine = NamedMutex::tryAcquire(name);
    EXPECT_EQ(mine.outcome(), Outcome::Acquired);
    EXPECT_EQ(mutexOutcomeInOtherProcess(name), int(Outcome::HeldByAnother));
    mine = NamedMutex::tryAcquire(QStringLiteral("other")); // assigning over it lets go
    EXPECT_EQ(mutexOutcomeInOtherProcess(name), int(Outcome::Acquired));
}

TEST_F(NamedMutexTest, HeldAgainstASecondAttemptInTheSameProcessUntilDestroyed)
{
    std::optional<NamedMutex> first = NamedMutex::tryAcquire(QStringLiteral("m"));
    EXPECT_EQ(first->outcome(), Outcome::Acquired);
    EXPECT_EQ(NamedMutex::tryAcquire(QStringLiteral("m")).outcome(), Outcome::HeldByAnother);
    EXPECT_EQ(NamedMutex::tryAcquire(QStringLiteral("n")).outcome(), Outcome::Acquired);

    const NamedMutex moved = std::move(*first);
    first.reset(); // the moved-from object has nothing to release
    EXPECT_EQ(NamedMutex::tryAcquire(QStringLiteral("m")).outcome(), Outcome::HeldByAnother);
}

TEST_F(NamedMutexTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    const QString refused[] = {
        QString(), QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
        QStringLiteral("Global\\onecopymutex"), QString::fromUtf16(u"a\0b", 3), QString(201, u'x'),
    };
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(NamedMutex::lockFilePath(name), QString());
        EXPECT_EQ(NamedMutex::tryAcquire(name).outcome(), Outcome::Unavailable);
    }
    EXPECT_TRUE(QDir(runtime.path()).isEmpty());
    EXPECT_EQ(NamedMutex::tryAcquire(QStringLiteral("..")).outcome(), Outcome::Acquired);
    EXPECT_TRUE(QFile::exists(runtime.filePath(QStringLiteral("...mutex"))));
}

TEST_F(NamedMutexTest, LockFileIsInTheUsersRuntimeFolderOrElseInTmpUnderTheUid)
{
    const QString inTmp = QStringLiteral("/tmp/m.%1.mutex").arg(geteuid());
    EXPECT_EQ(NamedMutex::lockFilePath(QStringLiteral("m")), runtime.filePath(QStringLiteral("m.mutex")));

    ASSERT_TRUE(QDir(runtime.path()).mkdir(QStringLiteral("shared")));
    const QString shared = runtime.filePath(QStringLiteral("shared"));
    ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const struct {
        const char* what;
        std::optional<QByteArray> value;
    } unusable[] = {
        {"unset", std::nullopt},
        {"empty", QByteArray()},
        {"relative", QByteArray("run/user")},
        {"missing", QFile::encodeName(runtime.filePath(QStringLiteral("missing")))},
        {"writable by others", QFile::encodeName(shared)},
    };
    for (const auto& c : unusable) {
        SCOPED_TRACE(c.what);
        runtimeDir.set(c.value);
        EXPECT_EQ(NamedMutex::lockFilePath(QStringLiteral("m")), inTmp);
    }

    // The fallback works as a lock too.
    const QString name = QStringLiteral("kestrun-test-%1").arg(getpid());
    {
        const NamedMutex mine = NamedMutex::tryAcquire(name);
        EXPECT_EQ(mine.outcome(), Outcome::Acquired);
        EXPECT_EQ(mutexOutcomeInOtherProcess(name), int(Outcome::HeldByAnother));
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(NamedMutex::lockFilePath(name)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    QFile::remove(NamedMutex::lockFilePath(name));
}

// Whatever another user has put at the lock file's path first must neither
// keep us out nor make us create or lock a file elsewhere.
TEST_F(NamedMutexTest, SomethingPlantedAtTheLockPathMakesTheLockUnavailable)
{
    const QString path = NamedMutex::lockFilePath(QStringLiteral("m"));
    const QByteArray native = QFile::encodeName(path);
    const QString target = runtime.filePath(QStringLiteral("target"));

    const struct {
        const char* what;
        std::function<bool()> plant;
    } planted[] = {
        {"dangling symbolic link", [&] { return QFile::link(target, path); }},
        {"symbolic link to a file", [&] { return QFile(target).open(QIODevice::WriteOnly) && QFile::link(target, path); }},
        {"FIFO", [&] { return mkfifo(native.constData(), 0666) == 0; }},
        {"folder", [&] { return QDir().mkdir(path); }},
    };
    for (const auto& c : planted) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.plant());
        EXPECT_EQ(NamedMutex::tryAcquire(QStringLiteral("m")).outcome(), Outcome::Unavailable);
        EXPECT_EQ(QFileInfo(target).exists(), std::string_view(c.what) == "symbolic link to a file");
        ASSERT_TRUE(QFile::remove(path) || QDir().rmdir(path));
        QFile::remove(target);
    }
}

TEST_F(NamedMutexTest, AFileOfAnotherUserIsNotUsed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another user";
    const QByteArray native = QFile::encodeName(NamedMutex::lockFilePath(QStringLiteral("m")));
    QFile file(QFile::decodeName(native));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(chown(native.constData(), 65534, 65534), 0);
    EXPECT_EQ(NamedMutex::tryAcquire(QStringLiteral("m")).outcome(), Outcome::Unavailable);
}

TEST_F(NamedMutexTest, AnOwnLockFileOpenToOthersIsClosedToThem)
{
    const QByteArray native = QFile::encodeName(NamedMutex::lockFilePath(QStringLiteral("m")));
    QFile file(QFile::decodeName(native));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(chmod(native.constData(), 0666), 0);
    EXPECT_EQ(NamedMutex::tryAcquire(QStringLiteral("m")).outcome(), Outcome::Acquired);
    struct stat st {};
    ASSERT_EQ(stat(native.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}
