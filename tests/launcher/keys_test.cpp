// The launcher without a mouse: Tab reaches the run button, then the close
// button, Enter or Space presses them, the ring shows only after a key; and
// both are named for a screen reader.
#include "launcher/Unit2.h"

#include "controls/FocusRing.h"
#include "controls/TImage.h"
#include "controls/TSpeedButton.h"
#include "launcher_content.h"
#include "support/user_input.h"
#include "support/event_wait.h"
#include "support/recorded_errors.h"
#include "support/scoped.h"
#include "support/start_record.h"
#include "support/test_media.h"

#include <QAccessible>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct LauncherKeys : ::testing::Test {
    static void SetUpTestSuite() { TestMedia::startSilentMedia(); }
    void SetUp() override
    {
        ASSERT_TRUE(content.isValid() && scratch.isValid());
        ASSERT_TRUE(LauncherContent::writeAll(content.path(), 600));
        ASSERT_TRUE(QFile::copy(QStringLiteral(RECORDER_PATH), content.filePath(QStringLiteral("Kestrav.dll"))));
        RecordedErrors::clear();
        form = new TForm1;
        user::showActive(form);
    }
    void TearDown() override
    {
        delete form;
        EXPECT_TRUE(RecordedErrors::take().isEmpty());
    }
    void key(Qt::Key k) { QTest::keyClick(form->windowHandle(), k); }
    bool viewerStarted(int timeoutMs) const
    {
        return waitUntil([&] { return QFile::exists(record); }, timeoutMs);
    }

    QTemporaryDir content;
    QTemporaryDir scratch;
    ScopedCwd cwd {content.path()};
    QString record = scratch.filePath(QStringLiteral("record"));
    ScopedEnv recording {"KESTRUN_TEST_RECORD", QFile::encodeName(record)};
    QPointer<TForm1> form;
};

}

TEST_F(LauncherKeys, TabReachesRunThenCloseAndEnterOnRunStartsTheViewer)
{
    FocusRing* ring = FocusRing::of(form);
    EXPECT_EQ(form->focusWidget(), form->Image4) << "the window's first control";
    EXPECT_FALSE(ring->isVisible()) << "no key yet";
    key(Qt::Key_Tab);
    EXPECT_EQ(form->focusWidget(), form->SpeedButton1);
    EXPECT_TRUE(waitUntil([&] { return ring->isVisible() && ring->target() == form->SpeedButton1; }, 2000));
    key(Qt::Key_Tab);
    EXPECT_EQ(form->focusWidget(), form->Image4);
    EXPECT_TRUE(waitUntil([&] { return ring->target() == form->Image4; }, 2000));
    EXPECT_TRUE(form->Image7->isVisible()) << "the run picture stays over the button";
    key(Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(viewerStarted(30000));
    EXPECT_EQ(readStartRecord(record)["argv0"], "Kestrav.dll");
}

TEST_F(LauncherKeys, SpaceOnTheCloseButtonEndsWithoutTheViewer)
{
    key(Qt::Key_Tab);
    ASSERT_EQ(form->focusWidget(), form->SpeedButton1);
    key(Qt::Key_Space);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(viewerStarted(300));
}

TEST_F(LauncherKeys, TheButtonsAreNamedAndPressedAsAScreenReaderPressesThem)
{
    QAccessibleInterface* run = QAccessible::queryAccessibleInterface(form->Image4);
    QAccessibleInterface* close = QAccessible::queryAccessibleInterface(form->SpeedButton1);
    EXPECT_EQ(run->role(), QAccessible::Button);
    EXPECT_EQ(run->text(QAccessible::Name), QStringLiteral("اجرا"));
    EXPECT_EQ(close->role(), QAccessible::Button);
    EXPECT_EQ(close->text(QAccessible::Name), QStringLiteral("بستن"));
    run->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(waitUntil([&] { return !form || !form->isVisible(); }, 5000));
    EXPECT_TRUE(viewerStarted(30000));
}
