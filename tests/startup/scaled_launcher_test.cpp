// The launcher started with --scale auto on a 2048 x 1536 screen: its window
// twice as large, centred on the scaled screen, the intro picture smoothed.
#include "launcher/Unit2.h"
#include "controls/TImage.h"
#include "graphics/TPicture.h"
#include "on_sample_disc.h"
#include "scaled_pixels.h"
#include "support/recorded_errors.h"

#include <QTest>

#include <memory>

using namespace ScaledPixels;

using ScaledLauncher = OnSampleDisc;

TEST_F(ScaledLauncher, CentredTwiceAsLargeWithItsPictureSmoothed)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    (void)form->grab(); // the picture decoded, as its first paint does
    EXPECT_TRUE(RecordedErrors::take().isEmpty());

    EXPECT_EQ(form->geometry(), QRect((1024 - 713) / 2, (768 - 476) / 2, 713, 476));
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.size(), QSize(2 * 713, 2 * 476));

    TPicture intro;
    intro.loadFromFile(QStringLiteral("dorvtarh\\tarh.jpg"));
    const QImage picture = intro.Graphic()->image();
    const QRect part(20, 20, 250, 250); // clear of the buttons
    const QRect onForm = part.translated(form->Image1->mapTo(form.get(), QPoint()));
    const double smooth = meanDifference(shot, onForm, smoothTwice(picture, part));
    const double blocky = meanDifference(shot, onForm, blockyTwice(picture, part));
    EXPECT_LT(smooth, 2.0);
    EXPECT_LT(smooth * 2, blocky);
    EXPECT_GT(mixedBlocks(shot, onForm), 0.3);

    form->close();
    form.reset();
}
