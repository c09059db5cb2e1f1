#include "system/work_area.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(WorkArea, IsThePrimaryScreensAvailableAreaUnlessOverridden)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_FALSE(screen.isEmpty());
    EXPECT_EQ(workArea(), screen);

    setWorkAreaOverride(QRect(0, 0, 1024, 738));
    EXPECT_EQ(workArea(), QRect(0, 0, 1024, 738));
    setWorkAreaOverride(std::nullopt);
    EXPECT_EQ(workArea(), screen);
}
