#include "controls/TValueListEditor.h"

#include "app/exceptions.h"
#include "support/failure.h"
#include "support/qt_printers.h"
#include "support/recorded_errors.h"
#include "support/user_input.h"

#include <QScrollBar>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

namespace {

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1=title %1").arg(i, 3, 10, QChar(u'0'));
    return lines;
}

// The lesson list as the page lays it out: 466 x 373, flat, column 0 71 wide.
class ListGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecordedErrors::clear();
        grid.resize(466, 373);
        grid.setCtl3D(false);
        grid.setColWidths(0, 71);
        grid.setTitleCaptions({QStringLiteral("number "), QStringLiteral("title")});
        grid.setStrings(numberedLines(30));
        grid.OnClick = [this](QObject* sender) {
            EXPECT_EQ(sender, &grid);
            clicks.push_back(grid.Row());
        };
        user::showActive(&grid);
    }
    void TearDown() override { setSystemRightToLeftOverride(std::nullopt); }

    QWidget* view() { return grid.viewport(); }
    QPoint rowPoint(int row) { return grid.cellRect(1, row).center(); }

    TValueListEditor grid;
    std::vector<int> clicks;
};

TEST(ListGridCells, KeyBeforeFirstEqualsValueAfterOrWholeLine)
{
    TValueListEditor grid;
    grid.setTitleCaptions({QStringLiteral("k"), QStringLiteral("v")});
    grid.setStrings({QStringLiteral("001=a"), QStringLiteral("no equals"), QStringLiteral("="),
                     QString(), QStringLiteral("k=v=w"), QStringLiteral("=only value")});
    const struct { int row; const char* key; const char* value; } cases[] = {
        {0, "k", "v"}, {1, "001", "a"}, {2, "", "no equals"}, {3, "", ""},
        {4, "", ""}, {5, "k", "v=w"}, {6, "", "only value"}, {7, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid.Cells(0, c.row), QString::fromUtf8(c.key)) << c.row;
        EXPECT_EQ(grid.Cells(1, c.row), QString::fromUtf8(c.value)) << c.row;
    }
    EXPECT_EQ(grid.RowCount(), 7);
}

TEST(ListGridCells, ListWithoutLinesShowsOneEmptyRowAndStringsReplaceAtOnce)
{
    TValueListEditor grid;
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Cells(0, 1), QString());
    grid.setStrings(numberedLines(10));
    grid.setRow(9);
    grid.setStrings(numberedLines(3));
    EXPECT_EQ(grid.Strings(), numberedLines(3));
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Row(), 3);  // kept within the new count
    grid.setStrings({});
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Row(), 1);
}

TEST(ListGridBeforeShow, RowSetBeforeFirstShowIsScrolledByTheGridsOwnSize)
{
    TValueListEditor grid;
    grid.resize(466, 373);
    grid.setCtl3D(false);
    grid.setStrings(numberedLines(40));
    grid.setRow(3);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.VisibleRowCount(), 18);  // (371 - 19) / 19
    grid.setRow(30);
    user::showActive(&grid);
    EXPECT_EQ(grid.TopRow(), 30 - 18 + 1);
    EXPECT_FALSE(grid.cellRect(1, 30).isEmpty());
}

TEST_F(ListGrid, ColumnOneTakesClientWidthLessColumnZeroAndTwoLines)
{
    // 466 less the flat border (2) and the scroll bar (16) is 448; 448 - 71 - 2.
    EXPECT_EQ(grid.viewport()->width(), 448);
    EXPECT_EQ(grid.ColWidths(1), 375);
    grid.resize(500, 373);
    QApplication::processEvents();
    EXPECT_EQ(grid.ColWidths(0), 71);
    EXPECT_EQ(grid.ColWidths(1), 500 - 2 - 16 - 71 - 2);
    grid.setColWidths(1, 10);  // springs back
    EXPECT_EQ(grid.ColWidths(1), 500 - 2 - 16 - 71 - 2);
}

TEST_F(ListGrid, SetRowOutsideRangeRaisesAndChangesNothing)
{
    grid.setRow(5);
    clicks.clear();
    for (int bad : {-1, grid.RowCount(), 1000}) {
        EXPECT_EQ(failure([&] { grid.setRow(bad); }), QStringLiteral("Grid index out of range")) << bad;
        EXPECT_EQ(grid.Row(), 5);
    }
    grid.setRow(5);  // the same row does nothing
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ListGrid, SetRowMovesScrollsIntoViewAndFiresDirectly)
{
    grid.setRow(30);
    EXPECT_EQ(grid.Row(), 30);
    EXPECT_EQ(clicks, std::vector<int>{30});
    EXPECT_GT(grid.TopRow(), 1);
    EXPECT_FALSE(grid.cellRect(1, 30).isEmpty());
    EXPECT_LE(grid.cellRect(1, 30).bottom(), view()->height());

    grid.setRow(0);  // the title row is accepted by program
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(clicks.back(), 0);

    // A failure in the handler reaches the caller: nothing catches it on the way.
    grid.OnClick = [](QObject*) { throw Exception(QStringLiteral("in handler")); };
    EXPECT_THROW(grid.setRow(2), Exception);
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(ListGrid, ClickFiresOnReleaseForRowUnderPointerAndTakesFocus)
{
    grid.clearFocus();
    user::press(view(), rowPoint(4));
    EXPECT_EQ(grid.Row(), 4);  // the press selects
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(grid.hasFocus());
    user::release(view(), rowPoint(4));
    EXPECT_EQ(clicks, std::vector<int>{4});

    user::click(view(), rowPoint(4));  // the current row again
    EXPECT_EQ(clicks, (std::vector<int>{4, 4}));
}

TEST_F(ListGrid, DragWithButtonHeldMovesSelectionAndReleaseFiresOnce)
{
    user::press(view(), rowPoint(2));
    user::move(view(), rowPoint(3));
    user::move(view(), rowPoint(6));
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_TRUE(clicks.empty());
    user::release(view(), rowPoint(6));
    EXPECT_EQ(clicks, std::vector<int>{6});
}

TEST_F(ListGrid, SecondPressOfDoubleClickSelectsAndFiresNothing)
{
    user::doubleClick(view(), rowPoint(3));
    EXPECT_EQ(clicks, std::vector<int>{3});
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(ListGrid, PressOnTitleRowOrBelowTheRowsFiresNothing)
{
    grid.setStrings(numberedLines(3));
    grid.setRow(2);
    clicks.clear();
    grid.clearFocus();
    user::click(view(), grid.cellRect(1, 0).center());
    EXPECT_TRUE(grid.hasFocus());
    user::click(view(), QPoint(100, view()->height() - 5));  // empty area below row 3
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(ListGrid, FailureInClickHandlerFromMouseIsShownAndSwallowed)
{
    grid.OnClick = [](QObject*) { throw Exception(QStringLiteral("No MCI device open")); };
    user::click(view(), rowPoint(2));
    EXPECT_EQ(RecordedErrors::take(), QStringList{QStringLiteral("No MCI device open")});
}

struct KeyCase {
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool rtl;
    int to;  // 0: no move, no click
};

TEST_F(ListGrid, KeyboardMovesFireClickAndStayOnDataRows)
{
    const int page = grid.VisibleRowCount();
    ASSERT_GT(page, 5);
    const KeyCase cases[] = {
        {5, Qt::Key_Down, {}, false, 6},
        {5, Qt::Key_Up, {}, false, 4},
        {1, Qt::Key_Up, {}, false, 0},
        {30, Qt::Key_Down, {}, false, 0},
        // Ctrl with an arrow is left to the window (the lesson page's keys).
        {5, Qt::Key_Down, Qt::ControlModifier, false, 0},
        {5, Qt::Key_Left, Qt::ControlModifier, true, 0},
        {5, Qt::Key_Right, {}, false, 6},
        {5, Qt::Key_Left, {}, false, 4},
        {5, Qt::Key_Right, {}, true, 4},
        {5, Qt::Key_Left, {}, true, 6},
        {1, Qt::Key_Right, {}, true, 0},
        {5, Qt::Key_End, {}, false, 30},
        {5, Qt::Key_Home, Qt::ControlModifier, false, 1},
        {1, Qt::Key_Home, {}, false, 0},
        {2, Qt::Key_PageDown, {}, false, 2 + page},
        {28, Qt::Key_PageDown, {}, false, 30},
        {3, Qt::Key_PageUp, {}, false, 1},
        {5, Qt::Key_PageDown, Qt::ControlModifier, false, 30},
        {0, Qt::Key_Up, {}, false, 1},  // from the title row a key lands on row 1
        {5, Qt::Key_A, {}, false, 0},
    };
    for (const KeyCase& c : cases) {
        setSystemRightToLeftOverride(c.rtl);
        grid.setBiDiMode(bdRightToLeft);
        grid.setRow(c.from);
        clicks.clear();
        grid.setFocus();
        user::key(&grid, c.key, c.mods);
        const int expected = c.to == 0 ? c.from : c.to;
        EXPECT_EQ(grid.Row(), expected) << c.from << " key " << c.key << " rtl " << c.rtl;
        EXPECT_EQ(clicks, c.to == 0 ? std::vector<int>{} : std::vector<int>{c.to}) << c.from << " key " << c.key;
        EXPECT_FALSE(grid.cellRect(1, grid.Row()).isEmpty());
    }
}

TEST_F(ListGrid, LeftAndRightKeepTheirSenseWhenNotMarkedRightToLeft)
{
    setSystemRightToLeftOverride(true);
    grid.setBiDiMode(bdLeftToRight);
    grid.setRow(5);
    clicks.clear();
    grid.setFocus();
    user::key(&grid, Qt::Key_Right);
    EXPECT_EQ(clicks, std::vector<int>{6});
}

TEST_F(ListGrid, WheelOverFocusedGridMovesOneRowPerStep)
{
    grid.setStrings(numberedLines(4));
    grid.setRow(2);
    clicks.clear();
    grid.clearFocus();
    user::wheel(view(), rowPoint(2), -120);
    EXPECT_EQ(grid.Row(), 2);  // not focused: nothing
    grid.setFocus();
    user::wheel(view(), rowPoint(2), -120);
    user::wheel(view(), rowPoint(2), -240);  // two steps, stopping at the last row
    user::wheel(view(), rowPoint(2), 60);
    user::wheel(view(), rowPoint(2), 60);    // two halves make one step up
    EXPECT_EQ(clicks, (std::vector<int>{3, 4, 3}));
    EXPECT_EQ(grid.Row(), 3);

    grid.setStrings(numberedLines(60));  // over the scroll bar as well
    clicks.clear();
    user::wheel(grid.verticalScrollBar(), QPoint(5, 40), -120);
    EXPECT_EQ(clicks, std::vector<int>{4});
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(ListGrid, EmptyLineIsDeletedWhenTheSelectionLeavesIt)
{
    const QStringList lines{QStringLiteral("1=a"), QString(), QStringLiteral("3=c"), QStringLiteral("="),
                            QStringLiteral("x"), QStringLiteral("k=")};
    grid.setStrings(lines);
    grid.setRow(2);
    clicks.clear();
    grid.setFocus();
    user::key(&grid, Qt::Key_Down);  // leaves the empty line downward
    EXPECT_EQ(grid.Strings(), (QStringList{QStringLiteral("1=a"), QStringLiteral("3=c"), QStringLiteral("="),
                                           QStringLiteral("x"), QStringLiteral("k=")}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("3"));
    EXPECT_EQ(clicks, std::vector<int>{2});

    grid.setRow(3);  // "=": key and value both empty
    grid.setRow(1);
    EXPECT_EQ(grid.Strings(), (QStringList{QStringLiteral("1=a"), QStringLiteral("3=c"), QStringLiteral("x"),
                                           QStringLiteral("k=")}));
    grid.setRow(3);  // "x" and "k=" are kept
    grid.setRow(4);
    grid.setRow(1);
    EXPECT_EQ(grid.Strings().size(), 4);

    grid.setStrings({QString()});  // the only line goes; one empty row remains
    grid.setRow(0);
    EXPECT_TRUE(grid.Strings().isEmpty());
    EXPECT_EQ(grid.RowCount(), 2);
}

TEST_F(ListGrid, DraggingTitleBorderSizesColumnZeroAndFiresNothing)
{
    for (bool rtl : {false, true}) {
        setSystemRightToLeftOverride(rtl);
        grid.setBiDiMode(bdRightToLeft);
        grid.setColWidths(0, 71);
        const int border = rtl ? view()->width() - 1 - 71 : 71;
        const int widen = rtl ? -20 : 20;
        const int y = grid.cellRect(0, 0).center().y();
        user::press(view(), QPoint(border, y));
        user::move(view(), QPoint(border + widen / 2, y));
        user::move(view(), QPoint(border + widen, y));
        user::release(view(), QPoint(border + widen, y));
        EXPECT_EQ(grid.ColWidths(0), 91) << rtl;
        EXPECT_EQ(grid.ColWidths(1), view()->width() - 91 - 2) << rtl;
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ListGrid, ColumnsMirrorOnlyUnderRightToLeftSystemLocale)
{
    const QColor line(0, 0, 0);  // the title row's grid lines
    const struct { TBiDiMode mode; bool systemRtl; bool mirrored; } cases[] = {
        {bdRightToLeft, true, true}, {bdRightToLeft, false, false}, {bdLeftToRight, true, false}};
    for (const auto& c : cases) {
        setSystemRightToLeftOverride(c.systemRtl);
        grid.setBiDiMode(c.mode);
        const QRect key = grid.cellRect(0, 1);
        const QRect value = grid.cellRect(1, 1);
        EXPECT_EQ(key.left() > value.left(), c.mirrored);
        EXPECT_EQ(key.width(), 71);
        // The drawn line between the two titles lies where the cells say.
        const QImage image = view()->grab().toImage();
        const int borderX = c.mirrored ? view()->width() - 1 - 71 : 71;
        EXPECT_EQ(image.pixelColor(borderX, 5), line) << c.mirrored;
        EXPECT_NE(image.pixelColor(view()->width() - 1 - borderX, 5), line) << c.mirrored;
    }
}

TEST_F(ListGrid, PaintsColoursOfTitleRowsAndSelection)
{
    grid.setColor(0xDDF4FF);       // 255, 244, 221
    grid.setFixedColor(0x88B3BD);  // 189, 179, 136
    grid.setRow(2);
    const QImage image = view()->grab().toImage();
    const QPoint inside(view()->width() - 5, 0);
    EXPECT_EQ(image.pixelColor(inside.x(), grid.cellRect(1, 0).top() + 1), QColor(189, 179, 136));
    EXPECT_EQ(image.pixelColor(inside.x(), grid.cellRect(1, 1).top() + 1), QColor(255, 244, 221));
    EXPECT_EQ(image.pixelColor(inside.x(), grid.cellRect(1, 2).top() + 1),
              grid.palette().color(QPalette::Highlight));
}

TEST_F(ListGrid, DraggedScrollThumbScrollsBeforeRelease)
{
    grid.setStrings(numberedLines(260));
    QScrollBar* bar = grid.verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Vertical;
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = opt.sliderValue = bar->value();
    opt.pageStep = bar->pageStep();
    opt.singleStep = bar->singleStep();
    opt.subControls = QStyle::SC_All;
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
    ASSERT_TRUE(thumb.isValid());
    user::press(bar, thumb.center());
    user::move(bar, thumb.center() + QPoint(0, 40));
    user::move(bar, thumb.center() + QPoint(0, 80));
    EXPECT_GT(grid.TopRow(), 10);  // the rows followed the thumb while it is held
    user::release(bar, thumb.center() + QPoint(0, 80));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(grid.Row(), 1);
}

}  // namespace
