#include "controls/TPanel.h"
#include "pixels.h"
#include "controls/TSpeedButton.h"
#include "support/event_wait.h"

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {
struct HintWindow {
    TPanel page;
    TSpeedButton* shown = new TSpeedButton(&page);
    TSpeedButton* silent = new TSpeedButton(&page);

    HintWindow()
    {
        page.setBounds(50, 50, 200, 100);
        page.setBevelOuter(bvNone);
        shown->setBounds(35, 40, 29, 29);
        shown->setHint(QString::fromUtf8("بازگشت "));
        shown->setShowHint(true);
        // Text but no display: no tooltip.
        silent->setBounds(120, 40, 29, 29);
        silent->setHint(QString::fromUtf8("بازگشت"));
        page.setToolTip("the page's own tooltip");
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
        QToolTip::hideText();
        QTest::mouseMove(&page, QPoint(5, 5));
    }
};
}

TEST(Hints, ShownAfterRestingOnlyWhereDisplayIsOn)
{
    HintWindow w;
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, w.shown), 500);
    EXPECT_EQ(w.shown->toolTipDuration(), 2500);

    QTest::mouseMove(w.shown, QPoint(10, 10));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 10000);
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("بازگشت "));
    // Gone after its display time (left alone, a tooltip would stay 10 s).
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 8000);

    QTest::mouseMove(&w.page, QPoint(100, 5));
    QTest::mouseMove(w.silent, QPoint(10, 10));
    pump(1500);
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
}

TEST(Hints, ShowHintSwitchesTheTooltipBothWays)
{
    HintWindow w;
    w.silent->setShowHint(true);
    w.shown->setShowHint(false);
    EXPECT_EQ(w.silent->toolTip(), QString::fromUtf8("بازگشت"));
    EXPECT_TRUE(w.shown->toolTip().isEmpty());
    EXPECT_EQ(w.shown->Hint(), QString::fromUtf8("بازگشت ")) << "the text is kept";

    // Only the short part before '|' is shown.
    w.silent->setHint("short|long description");
    EXPECT_EQ(w.silent->toolTip(), "short");
}

TEST(Hints, TimingForTheWholeApplicationKeepsControlColours)
{
    TPanel panel;
    panel.setBounds(0, 0, 20, 20);
    panel.setBevelOuter(bvNone);
    panel.setColor(0x102030);
    Hints::install();
    Hints::install();
    EXPECT_EQ(coloursIn(grabbed(&panel), QRect(0, 0, 20, 20)), QSet<QRgb>{rgb(0x30, 0x20, 0x10)});
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
}
