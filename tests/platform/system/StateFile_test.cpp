// The state file: read whole, written whole by a rename, damaged and foreign
// files told apart from ours, failures leaving the old file as it was.
#include "system/StateFile.h"

#include "support/scoped.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFormat = QStringLiteral("test-state");

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

}

TEST(StateFile, FolderFollowsTheXdgStateHome)
{
    const struct {
        std::optional<QByteArray> value;   // nullopt: unset
        QString folder;
    } cases[] = {
        {"/srv/state", QStringLiteral("/srv/state/kestrun")},
        {"/srv/state/", QStringLiteral("/srv/state/kestrun")},
        {std::nullopt, QDir::homePath() + QStringLiteral("/.local/state/kestrun")},
        {"", QDir::homePath() + QStringLiteral("/.local/state/kestrun")},
        // A relative path is not valid there, and is passed over.
        {"state", QDir::homePath() + QStringLiteral("/.local/state/kestrun")},
    };
    for (const auto& c : cases) {
        ScopedEnv env("XDG_STATE_HOME", c.value);
        EXPECT_EQ(StateFile::folderFor(QStringLiteral("kestrun")), c.folder) << c.value.value_or("(unset)").toStdString();
    }
}

TEST(StateFile, WrittenObjectReadsBackWithoutItsMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new/folder/state.json"));
    StateFile file(path, kFormat, 2);
    EXPECT_EQ(file.read().outcome, StateFile::Outcome::Missing);
    const QJsonObject object{{QStringLiteral("a"), 1}, {QStringLiteral("list"), QJsonArray{QStringLiteral("x"), 2.5}}};
    ASSERT_TRUE(file.write(object)) << file.error().toStdString();
    const StateFile::Contents back = file.read();
    EXPECT_EQ(back.outcome, StateFile::Outcome::Read);
    EXPECT_EQ(back.object, object);
    // The folder it made is the user's alone.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther | QFile::WriteGroup),
              QFile::Permissions());
}

// A rename, never a write in place: whoever has the old file open keeps
// reading the old bytes, whole, and no temporary file is left beside it.
TEST(StateFile, ReplacesTheFileWholeByARename)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.json"));
    StateFile file(path, kFormat, 1);
    ASSERT_TRUE(file.write({{QStringLiteral("old"), QStringLiteral("x").repeated(5000)}}));
    const QByteArray oldBytes = contentsOf(path);
    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &before), 0);

    ASSERT_TRUE(file.write({{QStringLiteral("new"), 1}}));
    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "the file was written in place";
    EXPECT_EQ(reader.readAll(), oldBytes);
    EXPECT_EQ(file.read().object, (QJsonObject{{QStringLiteral("new"), 1}}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("state.json")});
}

TEST(StateFile, DamagedAndForeignFilesAreNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.json"));
    StateFile file(path, kFormat, 3);
    ASSERT_TRUE(file.write({{QStringLiteral("a"), 1}}));
    const QByteArray ours = contentsOf(path);
    const struct {
        QByteArray bytes;
        StateFile::Outcome outcome;
    } cases[] = {
        {ours.left(ours.size() / 2), StateFile::Outcome::Damaged},   // cut short
        {QByteArray(), StateFile::Outcome::Damaged},
        {QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), StateFile::Outcome::Damaged},
        {QByteArray(StateFile::kMaxBytes + 1, ' '), StateFile::Outcome::Damaged},
        {"[1, 2]", StateFile::Outcome::Foreign},
        {"{\"a\": 1}", StateFile::Outcome::Foreign},
        {"{\"format\": \"other\", \"version\": 3}", StateFile::Outcome::Foreign},
        {"{\"format\": \"test-state\", \"version\": 4}", StateFile::Outcome::Foreign},
        {"{\"format\": \"test-state\", \"version\": \"3\"}", StateFile::Outcome::Foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.left(40).toStdString());
        writeBytes(path, c.bytes);
        const StateFile::Contents read = file.read();
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_TRUE(read.object.isEmpty());
        EXPECT_FALSE(read.detail.isEmpty());
        // Written over on the next write.
        ASSERT_TRUE(file.write({{QStringLiteral("b"), 2}}));
        EXPECT_EQ(file.read().outcome, StateFile::Outcome::Read);
    }
}

// Where the file cannot be written, the old one stays as it was. Tests may
// run as root, whom no permission stops: a folder in the way of the file,
// and a file in the way of the folder, stop anyone.
TEST(StateFile, AFailedWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString blockedFile = dir.filePath(QStringLiteral("state.json"));
    ASSERT_TRUE(QDir().mkpath(blockedFile));
    StateFile inTheWay(blockedFile, kFormat, 1);
    EXPECT_FALSE(inTheWay.write({{QStringLiteral("a"), 1}}));
    EXPECT_FALSE(inTheWay.error().isEmpty());
    EXPECT_TRUE(QFileInfo(blockedFile).isDir());

    writeBytes(dir.filePath(QStringLiteral("plain")), "x");
    StateFile noFolder(dir.filePath(QStringLiteral("plain/kestrun/state.json")), kFormat, 1);
    EXPECT_FALSE(noFolder.write({{QStringLiteral("a"), 1}}));
    EXPECT_FALSE(noFolder.error().isEmpty());

    if (geteuid() != 0) {
        const QString path = dir.filePath(QStringLiteral("locked/state.json"));
        StateFile locked(path, kFormat, 1);
        ASSERT_TRUE(locked.write({{QStringLiteral("a"), 1}}));
        const QByteArray before = contentsOf(path);
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(locked.write({{QStringLiteral("a"), 2}}));
        EXPECT_EQ(contentsOf(path), before);
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}
