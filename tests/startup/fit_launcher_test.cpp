// The launcher started with --scale fit on a 1920 x 1080 screen: its window
// drawn at the viewer's scale, 1.8, and centred on the work area.
#include "launcher/Unit2.h"
#include "on_sample_disc.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

using FitLauncher = OnSampleDisc;

TEST_F(FitLauncher, CentredOnTheWorkAreaAtTheViewersScale)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(RecordedErrors::take().isEmpty());

    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), 1.8);
    const QRect area = screen->availableGeometry();
    EXPECT_EQ(form->size(), QSize(713, 476));
    // In device pixels: 1283 x 857 in the middle of 1920 x 1080, to within
    // the layout pixel the position is rounded to.
    const QPointF onScreen = QPointF(form->pos()) * 1.8;
    EXPECT_NEAR(onScreen.x(), (1920 - 713 * 1.8) / 2, 1.8);
    EXPECT_NEAR(onScreen.y(), (1080 - 476 * 1.8) / 2, 1.8);
    EXPECT_EQ(form->geometry(), QRect(area.topLeft() + TForm1::screenCentre(area.size(), form->size()), form->size()));
}
