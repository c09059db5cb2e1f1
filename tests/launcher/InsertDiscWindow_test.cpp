// The launcher waiting for the disc (--wait): the window over a scratch
// search root, and discs appearing there as a mount or a copy does.
#include "launcher/InsertDiscWindow.h"

#include "controls/TSpeedButton.h"
#include "startup/startup.h"
#include "support/event_wait.h"
#include "support/recorded_errors.h"
#include "support/scoped.h"
#include "support/start_record.h"
#include "support/user_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What makes a folder the disc, and the stand-in for the viewer in it.
bool writeDisc(const QString& folder)
{
    QDir dir;
    for (const char* sub : {"dorvtarh", "dorvmatn", "dorv"}) {
        if (!dir.mkpath(folder + u'/' + QLatin1String(sub)))
            return false;
    }
    for (const char* list : {"dorvmatn/navarha.txt", "dorvmatn/listketab.txt"}) {
        QFile file(folder + u'/' + QLatin1String(list));
        if (!file.open(QIODevice::WriteOnly) || file.write("1=a\r\n") != 5)
            return false;
    }
    return QFile::copy(QStringLiteral(RECORDER_PATH), folder + QStringLiteral("/Kestrav.dll"));
}

class WaitingForDisc : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid() && scratch.isValid() && elsewhere.isValid());
        ASSERT_TRUE(cwd.ok());
        RecordedErrors::clear();
    }
    void TearDown() override
    {
        delete window;
        RecordedErrors::clear();
    }

    InsertDiscWindow* show()
    {
        window = new InsertDiscWindow({});
        user::showActive(window);
        return window;
    }

    // A disc put in: made aside, then moved under the root at once.
    QString mount(const QString& name)
    {
        const QString made = scratch.filePath(name);
        EXPECT_TRUE(writeDisc(made));
        const QString at = root.filePath(name);
        EXPECT_TRUE(QDir().rename(made, at));
        return QFileInfo(at).canonicalFilePath();
    }

    QString recordPath() const { return scratch.filePath(QStringLiteral("record")); }
    std::map<std::string, std::string> viewerRecord(int timeoutMs) const
    {
        waitUntil([&] { return QFile::exists(recordPath()); }, timeoutMs);
        return readStartRecord(recordPath());
    }

    QTemporaryDir root;
    QTemporaryDir scratch;
    QTemporaryDir elsewhere;   // the working directory: no content in it
    ScopedCwd cwd {elsewhere.path()};
    ScopedEnv search {"KESTRUN_DISC_SEARCH", QFile::encodeName(root.path())};
    ScopedEnv record {"KESTRUN_TEST_RECORD", QFile::encodeName(scratch.filePath(QStringLiteral("record")))};
    QPointer<InsertDiscWindow> window;
};

}

// A disc mounted at once below the root, and a copy written file by file two
// folders down (as /media/<user>/<label>): either starts the viewer in it.
TEST_F(WaitingForDisc, ADiscAppearingStartsTheViewerInItAndTheLauncherEnds)
{
    for (const bool mounted : {true, false}) {
        SCOPED_TRACE(mounted ? "mounted" : "copied");
        QFile::remove(recordPath());
        show();
        QString disc;
        if (mounted) {
            disc = mount(QStringLiteral("cdrom"));
        } else {
            ASSERT_TRUE(writeDisc(root.filePath(QStringLiteral("user/label"))));
            disc = QFileInfo(root.filePath(QStringLiteral("user/label"))).canonicalFilePath();
        }
        auto started = viewerRecord(30000);
        ASSERT_FALSE(started.empty());
        EXPECT_EQ(started["cwd"], disc.toStdString());
        EXPECT_EQ(started["exe"], (disc + QStringLiteral("/Kestrav.dll")).toStdString());
        EXPECT_TRUE(waitUntil([&] { return window.isNull(); }, 30000)) << "the window closes";
        EXPECT_TRUE(RecordedErrors::take().isEmpty());
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
        QDir::setCurrent(elsewhere.path());
    }
}

TEST_F(WaitingForDisc, TwoDiscsAppearingSaySoAndTheWindowWaitsOn)
{
    show();
    const QString first = mount(QStringLiteral("one"));
    const QString second = mount(QStringLiteral("two"));
    ASSERT_TRUE(waitUntil([] { return !RecordedErrors::messages().isEmpty(); }, 30000));
    const QStringList boxes = RecordedErrors::take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first(), Startup::severalDiscsMessage(Startup::Program::Launcher, {first, second}));
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(recordPath()));

    // One taken out again: the other is used.
    ASSERT_TRUE(QDir(root.filePath(QStringLiteral("one"))).removeRecursively());
    auto started = viewerRecord(30000);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started["cwd"], second.toStdString());
}

TEST_F(WaitingForDisc, CloseEndsWithoutAViewer)
{
    show();
    user::click(window->CloseButton);
    EXPECT_TRUE(waitUntil([&] { return window.isNull(); }, 30000));
    mount(QStringLiteral("late"));
    pump(500);
    EXPECT_FALSE(QFile::exists(recordPath()));
}

// The dialog takes the folder named in it as FOLDER; a folder that is not
// the disc's is entered, not taken.
TEST_F(WaitingForDisc, TheDialogOpensTheFolderChosen)
{
    const QString copy = scratch.filePath(QStringLiteral("copy"));
    ASSERT_TRUE(writeDisc(copy));
    show();
    bool typed = false;
    QTimer::singleShot(0, [&] {
        if (!waitUntil([&] { return window->dialog() && window->dialog()->isVisible(); }, 30000))
            return;
        QFileDialog* dialog = window->dialog();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        // Set, not typed: typing opens the name completer's popup.
        name->setFocus();
        name->setText(scratch.path());
        user::key(name, Qt::Key_Return);
        typed = waitUntil([&] {
            return dialog->isVisible() && QFileInfo(dialog->directory().absolutePath()).canonicalFilePath()
                                              == QFileInfo(scratch.path()).canonicalFilePath();
        }, 30000);
        name->setText(QStringLiteral("copy"));
        user::key(name, Qt::Key_Return);
    });
    user::click(window->OpenButton);
    EXPECT_TRUE(typed) << "a folder without the disc is entered";
    auto started = viewerRecord(30000);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started["cwd"], QFileInfo(copy).canonicalFilePath().toStdString());
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}
