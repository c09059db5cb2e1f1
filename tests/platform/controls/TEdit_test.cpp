/*
 * Tests how TEdit fires OnChange. A change made by the program fires the handler directly, only
 * when the text really differs, and lets the handler's exceptions reach the caller. A change made
 * by typing goes through the dispatch boundary, where failures are recorded and typing goes on.
 * The file also checks colour and flat-frame painting, and that BiDiMode turns into a layout
 * direction only under a right-to-left system override.
 */
#include "app/exceptions.h"
#include "controls/TEdit.h"
#include "support/recorded_errors.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(Edit, ProgramChangeFiresDirectlyAndOnlyOnARealChange)
{
    TEdit edit;
    QStringList seen;
    edit.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &edit);
        seen << edit.Text();
    };
    edit.setText("KERIV 001.mp3");
    // Setting the same text again fires nothing, so only two values are seen.
    edit.setText("KERIV 001.mp3");
    edit.setText("");
    EXPECT_EQ(seen, (QStringList{"KERIV 001.mp3", ""}));

    // A failure in the handler belongs to whoever set the text.
    edit.OnChange = [](QObject*) { throw Exception("boom"); };
    EXPECT_THROW(edit.setText("x"), Exception);
    // The text stays "x" even though the handler threw, so the change is in place before the
    // handler runs.
    EXPECT_EQ(edit.Text(), "x");
}

TEST(Edit, TypingFiresThroughTheDispatchBoundary)
{
    QWidget window;
    auto* edit = new TEdit(&window);
    edit->setBounds(10, 10, 141, 19);
    window.show();
    window.activateWindow();
    // keyClicks reaches the edit only once its window is active and the edit has focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();

    int changes = 0;
    RecordedErrors::clear();
    edit->OnChange = [&](QObject*) {
        ++changes;
        throw Exception("Cannot open file");
    };
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(edit->Text(), "ab");
    // Each keystroke is its own change: two keys give two calls and two recorded errors, and both
    // characters still land.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(RecordedErrors::take(), (QStringList{"Cannot open file", "Cannot open file"}));
}

TEST(Edit, ColourFlatFrameAndVisibility)
{
    TEdit edit;
    edit.setBounds(0, 0, 141, 19);
    edit.setColor(0xDDF4FF);   // red 255, green 244, blue 221
    edit.setCtl3D(false);
    edit.setVisible(false);
    EXPECT_FALSE(edit.Visible());
    const QImage image = edit.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(70, 9)), QColor(255, 244, 221));
    EXPECT_EQ(QColor(image.pixel(0, 0)), edit.palette().color(QPalette::WindowText)) << "a one-pixel flat frame";
    // The pixel at (1, 1) already has the fill colour, which confirms the frame is one pixel wide.
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(255, 244, 221));
}

TEST(Edit, RightToLeftOnlyUnderARightToLeftSystem)
{
    for (bool systemRtl : {false, true}) {
        // The override applies to the whole process, so it is reset to nullopt after the loop.
        setSystemRightToLeftOverride(systemRtl);
        TEdit edit;
        edit.setBiDiMode(bdRightToLeft);
        EXPECT_EQ(edit.BiDiMode(), bdRightToLeft);
        EXPECT_EQ(edit.layoutDirection(), systemRtl ? Qt::RightToLeft : Qt::LeftToRight);
    }
    setSystemRightToLeftOverride(std::nullopt);
}
