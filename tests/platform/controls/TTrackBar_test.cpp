#include "controls/TTrackBar.h"

#include "app/exceptions.h"
#include "support/recorded_errors.h"
#include "support/event_wait.h"
#include "support/user_input.h"

#include <gtest/gtest.h>

namespace {

// The lesson page's seek bar: 333 x 15, flat, thumb length 12, no ticks.
class TrackBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecordedErrors::clear();
        bar.resize(333, 15);
        bar.setCtl3D(false);
        bar.setThumbLength(12);
        bar.setTickStyle(tsNone);
        bar.OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, &bar);
            changes.push_back(bar.Position());
        };
        user::showActive(&bar);
    }
    std::vector<int> take() { return std::exchange(changes, {}); }

    TTrackBar bar;
    std::vector<int> changes;
};

TEST_F(TrackBar, ProgramSetsFireOnlyWhenThePositionChanges)
{
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 10);
    EXPECT_EQ(bar.LineSize(), 1);
    EXPECT_EQ(bar.PageSize(), 2);

    bar.setMax(50);  // a position of 0 stays
    EXPECT_TRUE(take().empty());
    bar.setPosition(5);
    bar.setPosition(5);
    EXPECT_EQ(take(), std::vector<int>{5});
    bar.setPosition(70);
    EXPECT_EQ(take(), std::vector<int>{50});
    bar.setPosition(-3);
    EXPECT_EQ(take(), std::vector<int>{0});
    bar.setPosition(40);
    take();
    bar.setMax(30);  // below the position: the thumb moves to the new maximum
    EXPECT_EQ(take(), std::vector<int>{30});
    bar.setMax(185000);
    EXPECT_TRUE(take().empty());
    bar.setMin(100);
    EXPECT_EQ(take(), std::vector<int>{100});
    bar.setMax(50);  // below Min: the range collapses onto it
    EXPECT_EQ(bar.Min(), 50);
    EXPECT_EQ(take(), std::vector<int>{50});
}

TEST_F(TrackBar, ProgramSetPassesHandlerFailureToTheCaller)
{
    bar.OnChange = [](QObject*) { throw Exception(QStringLiteral("No MCI device open")); };
    EXPECT_THROW(bar.setPosition(3), Exception);
    EXPECT_EQ(bar.Position(), 3);
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(TrackBar, EveryKeyNoticeFiresWhetherOrNotThePositionMoved)
{
    bar.setPosition(5);
    take();
    const struct { Qt::Key key; int position; } cases[] = {
        {Qt::Key_Right, 6}, {Qt::Key_Left, 5}, {Qt::Key_Down, 6}, {Qt::Key_Up, 5},
        {Qt::Key_PageDown, 7}, {Qt::Key_PageUp, 5}, {Qt::Key_End, 10}, {Qt::Key_Right, 10},
        {Qt::Key_Home, 0}, {Qt::Key_PageUp, 0},
    };
    for (const auto& c : cases) {
        user::key(&bar, c.key);
        // The step itself, then the end of tracking when the key comes up.
        EXPECT_EQ(take(), (std::vector<int>{c.position, c.position})) << c.key;
    }
    user::key(&bar, Qt::Key_A);
    EXPECT_TRUE(take().empty());
}

TEST_F(TrackBar, ThumbDragFiresOnEachMoveThenOnReleaseAndEndOfTracking)
{
    const QPoint grab = bar.thumbRect().center();
    user::press(&bar, grab);
    EXPECT_TRUE(take().empty());
    user::move(&bar, grab + QPoint(160, 0));
    const int middle = bar.Position();
    EXPECT_GT(middle, 3);
    EXPECT_LT(middle, 7);
    user::move(&bar, grab + QPoint(161, 0));  // no new position, still a notice
    user::move(&bar, QPoint(bar.width() + 40, 7));  // beyond the end
    user::release(&bar, QPoint(bar.width() + 40, 7));
    EXPECT_EQ(take(), (std::vector<int>{middle, middle, 10, 10, 10}));
    EXPECT_TRUE(bar.thumbRect().right() < bar.width());
}

TEST_F(TrackBar, PressBesideTheThumbPagesTowardThePointer)
{
    bar.setMax(20);
    user::press(&bar, QPoint(bar.width() - 5, 7));
    EXPECT_EQ(take(), std::vector<int>{2});
    // Held, it pages on until the thumb reaches the pointer.
    EXPECT_TRUE(QTest::qWaitFor([this] { return bar.thumbRect().right() >= bar.width() - 5; }, 20000));
    const int reached = bar.Position();
    pump(300);
    EXPECT_EQ(bar.Position(), reached);
    user::release(&bar, QPoint(bar.width() - 5, 7));
    const std::vector<int> notices = take();
    ASSERT_GE(notices.size(), 2u);
    EXPECT_EQ(notices.back(), reached);  // the end of tracking
    for (size_t i = 1; i + 1 < notices.size(); ++i)
        EXPECT_EQ(notices[i] - notices[i - 1], 2);

    user::click(&bar, QPoint(3, 7));  // left of the thumb: one page back
    EXPECT_EQ(take(), (std::vector<int>{reached - 2, reached - 2}));
}

TEST_F(TrackBar, UserNoticeFailureIsShownAndTheBarGoesOn)
{
    bar.OnChange = [](QObject*) { throw Exception(QStringLiteral("No MCI device open")); };
    user::key(&bar, Qt::Key_Right);
    EXPECT_EQ(RecordedErrors::take(), (QStringList{QStringLiteral("No MCI device open"),
                                                   QStringLiteral("No MCI device open")}));
    EXPECT_EQ(bar.Position(), 1);
}

}  // namespace

namespace {

// Ctrl with an arrow belongs to the window: no move, no notice, not even at
// the key's release with Ctrl let go first; the bar's own keys go on.
TEST_F(TrackBar, CtrlWithAnArrowIsLeftToTheWindow)
{
    bar.setMax(50);
    bar.setPosition(20);
    take();
    bar.setFocus();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyPress(user::windowOf(&bar), key, Qt::ControlModifier);
        QTest::keyRelease(user::windowOf(&bar), key, Qt::NoModifier);
    }
    EXPECT_EQ(bar.Position(), 20);
    EXPECT_TRUE(take().empty());
    user::key(&bar, Qt::Key_Right);
    EXPECT_EQ(bar.Position(), 21);
    EXPECT_EQ(take(), (std::vector<int>{21, 21}));
}

// Marks stand where their positions lie on the channel, over the thumb too,
// and move nothing.
TEST_F(TrackBar, MarksAreDrawnAtTheirPositions)
{
    bar.setMax(1000);
    bar.setPosition(500);
    take();
    bar.setMarks({250, 500});
    EXPECT_EQ(bar.Marks(), (QList<int>{250, 500}));
    EXPECT_EQ(bar.Position(), 500);
    EXPECT_TRUE(take().empty());
    const QImage shot = bar.grab().toImage();
    const QColor mark = bar.palette().color(QPalette::Highlight);
    for (int position : {250, 500})
        EXPECT_EQ(shot.pixelColor(bar.markX(position), 1), mark) << position;
    EXPECT_NE(shot.pixelColor(bar.markX(750), 1), mark);
    bar.setMarks({});
    EXPECT_NE(bar.grab().toImage().pixelColor(bar.markX(250), 1), mark);
}

}
