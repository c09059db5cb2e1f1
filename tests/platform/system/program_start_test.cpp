#include "system/NamedMutex.h"
#include "system/program_start.h"

#include "support/event_wait.h"
#include "support/start_record.h"
#include "system_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

const QString ProgramName = QStringLiteral("Kestrav.dll");

// A starter's own folder ("app"), its working directory ("cwd") and a folder
// on PATH ("path"), each of which may get a copy of the recording program.
class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        for (const char* dir : {"app", "cwd", "path"})
            ASSERT_TRUE(QDir(root.path()).mkdir(QLatin1String(dir)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PROGRAM_STARTER_PATH), starter()));
    }

    QString dir(const char* name) const { return root.filePath(QLatin1String(name)); }
    QString starter() const { return dir("app") + QStringLiteral("/program_starter"); }
    QString recordPath() const { return root.filePath(QStringLiteral("record")); }
    QString goPath() const { return root.filePath(QStringLiteral("go")); }

    QString putProgram(const QString& folder, const QString& fileName = ProgramName)
    {
        const QString path = folder + u'/' + fileName;
        EXPECT_TRUE(QFile::copy(QStringLiteral(RECORDER_PATH), path));
        return path;
    }

    // Runs the starter in the "cwd" folder until it ends; its exit code.
    int runStarter(QProcess& process, const QString& name = ProgramName)
    {
        process.setWorkingDirectory(dir("cwd"));
        process.start(starter(), {name});
        EXPECT_TRUE(process.waitForFinished(30000));
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    std::map<std::string, std::string> waitForRecord() const
    {
        waitUntil([&] { return QFile::exists(recordPath()); }, 30000);
        return readStartRecord(recordPath());
    }

    QTemporaryDir root;
    ScopedEnv record {"KESTRUN_TEST_RECORD", QFile::encodeName(recordPath())};
    ScopedEnv go {"KESTRUN_TEST_GO", std::nullopt};
    ScopedEnv path {"PATH", QFile::encodeName(dir("path")) + ":/usr/bin:/bin"};
};

TEST_F(ProgramStartTest, FindsTheBareNameInOwnFolderThenWorkingDirectoryThenPath)
{
    const struct {
        const char* what;
        QStringList folders;
        const char* expected;
        QString fileName = ProgramName;
    } cases[] = {
        {"own folder first", {"app", "cwd", "path"}, "app"},
        {"working directory before PATH", {"cwd", "path"}, "cwd"},
        {"PATH last", {"path"}, "path"},
        {"a copy with upper-case name", {"cwd"}, "cwd", QStringLiteral("KESTRAV.DLL")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* folder : {"app", "cwd", "path"})
            QDir(dir(folder)).remove(c.fileName);
        QFile::remove(recordPath());
        for (const QString& folder : c.folders)
            putProgram(dir(folder.toLatin1().constData()), c.fileName);

        QProcess process;
        EXPECT_EQ(runStarter(process), 0);
        auto record = waitForRecord();
        EXPECT_EQ(record["exe"], QFileInfo(dir(c.expected) + u'/' + c.fileName).canonicalFilePath().toStdString());
        EXPECT_EQ(record["argv0"], "Kestrav.dll");
        EXPECT_EQ(record["argc"], "1");
        EXPECT_EQ(record["cwd"], QFileInfo(dir("cwd")).canonicalFilePath().toStdString());
    }
}

TEST_F(ProgramStartTest, AProgramThatIsMissingOrCannotRunFailsSilently)
{
    const struct {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"missing everywhere", [] {}},
        {"only a folder of that name", [&] { QDir(dir("cwd")).mkdir(ProgramName); }},
        // The first file found is the one started, as Windows does, even when a
        // later folder holds a runnable one.
        {"first one found not executable",
         [&] {
             QFile::setPermissions(putProgram(dir("app")), QFile::ReadOwner | QFile::WriteOwner);
             putProgram(dir("cwd"));
         }},
        {"executable but not a program",
         [&] {
             QFile file(dir("cwd") + u'/' + ProgramName);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("just text\n");
             file.setPermissions(file.permissions() | QFile::ExeOwner);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* folder : {"app", "cwd", "path"}) {
            QDir(dir(folder)).remove(ProgramName);
            QDir(dir(folder)).rmdir(ProgramName);
        }
        c.prepare();

        QProcess process;
        EXPECT_EQ(runStarter(process), 1);
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
        EXPECT_EQ(process.readAllStandardError(), QByteArray());
        // The exec had failed before the start returned: nothing runs to record.
        EXPECT_FALSE(QFile::exists(recordPath()));
    }
}

TEST_F(ProgramStartTest, TheStartedProgramOutlivesItsStarterInASessionOfItsOwn)
{
    putProgram(dir("cwd"));
    go.set(QFile::encodeName(goPath()));

    QProcess process;
    process.setWorkingDirectory(dir("cwd"));
    process.start(starter(), {ProgramName});
    ASSERT_TRUE(process.waitForStarted(30000));
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);

    // Only now, with its starter gone, does the program write its record.
    QFile(goPath()).open(QIODevice::WriteOnly);
    auto record = waitForRecord();
    ASSERT_FALSE(record.empty());
    // The starter ran in our session; the program is in a new one, beyond our
    // terminal's hang-up and our process group's signals.
    EXPECT_NE(record["sid"], std::to_string(getsid(0)));
}

TEST_F(ProgramStartTest, ANameWithAFolderIsOnlyAPathAgainstTheWorkingDirectory)
{
    const ScopedCwd cwd(root.path());
    QDir(dir("cwd")).mkdir(QStringLiteral("Sub"));
    const QString program = putProgram(dir("cwd") + QStringLiteral("/Sub"));
    putProgram(dir("path"));
    EXPECT_EQ(findProgram(QStringLiteral("cwd\\sub\\Kestrav.dll")), program);
    EXPECT_EQ(findProgram(QStringLiteral("cwd/Kestrav.dll")), QString());
}

// The guard of a launcher that has ended must not live on in the program it
// started: the next launcher runs while that program still does.
TEST_F(ProgramStartTest, TheStartedProgramHoldsNeitherTheMutexNorAnyOtherDescriptor)
{
    QTemporaryDir runtime;
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    std::optional<ScopedCwd> cwd(std::in_place, dir("cwd"));
    putProgram(dir("cwd"));
    go.set(QFile::encodeName(goPath()));

    std::optional<NamedMutex> guard = NamedMutex::tryAcquire(QStringLiteral("onecopymutex"));
    ASSERT_EQ(guard->outcome(), NamedMutex::Outcome::Acquired);
    const int inheritable = ::open("/dev/null", O_RDONLY); // no O_CLOEXEC
    ASSERT_GE(inheritable, 0);

    const bool started = startProgram(ProgramName);
    guard.reset();
    ::close(inheritable);
    cwd.reset();
    ASSERT_TRUE(started);

    EXPECT_EQ(mutexOutcomeInOtherProcess(QStringLiteral("onecopymutex")), int(NamedMutex::Outcome::Acquired));
    QFile(goPath()).open(QIODevice::WriteOnly);
    auto record = waitForRecord();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record["fds"], "");
    // Not our child: the middle process we waited for is gone, so no zombie stays here.
    EXPECT_NE(record["ppid"], std::to_string(getpid()));
}

}
