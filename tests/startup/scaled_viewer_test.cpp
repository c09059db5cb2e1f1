// The viewer started with --scale auto on a 2048 x 1536 screen: drawn twice
// as large, its page area placed by the rule for the scaled 1024-wide work
// area, pictures smoothed and text drawn at the finer resolution.
#include "graphics/TPicture.h"
#include "scaled_pixels.h"
#include "shown_viewer.h"
#include "support/event_wait.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

using namespace ScaledPixels;

namespace {

using ScaledViewer = ShownViewer;

}

TEST_F(ScaledViewer, TwiceAsLargeWithThePageAreaPlacedOnTheScaledWorkArea)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(screen->devicePixelRatio(), 2.0) << "2048 / 800 and 1536 / 600 both leave 2";
    EXPECT_EQ(screen->availableGeometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(form->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(form->Notebook1->pos(), QPoint(115, 85));
    EXPECT_EQ(form->Notebook1->size(), QSize(800, 600));
    const QImage shot = onScreen();
    EXPECT_EQ(shot.size(), QSize(2048, 1536));
    EXPECT_EQ(shot.pixel(2 * 115 - 1, 2 * 85 + 10), qRgb(0, 0, 0)) << "black beside the page";
    EXPECT_NE(shot.pixel(2 * 115 + 1, 2 * 85 + 10), qRgb(0, 0, 0));
}

// The menu artwork, drawn from its 800 x 600 pixels, is enlarged smoothly:
// close to the artwork scaled smoothly, far from it scaled by repetition.
TEST_F(ScaledViewer, PicturesAreSmoothed)
{
    QFile file(QStringLiteral(":/art/menu.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TPicture artwork;
    artwork.loadFromData(file.readAll(), QStringLiteral("jpg"));
    const QImage picture = artwork.Graphic()->image();

    // Plain artwork: left of the menu items, above the caption strip.
    const QRect part(40, 150, 300, 250);
    const QRect onForm = part.translated(form->Notebook1->pos());
    const QImage shot = onScreen();
    const double smooth = meanDifference(shot, onForm, smoothTwice(picture, part));
    const double blocky = meanDifference(shot, onForm, blockyTwice(picture, part));
    EXPECT_LT(smooth, 2.0);
    EXPECT_LT(smooth * 2, blocky);
    EXPECT_GT(mixedBlocks(shot, onForm), 0.3);
}

// The lesson list's text is laid out in layout pixels and drawn in device
// pixels: its glyphs' edges fall inside the blocks.
TEST_F(ScaledViewer, TextIsDrawnAtTheFinerResolution)
{
    form->Image2Click(form.get());
    TValueListEditor* list = form->ValueListEditor1;
    const QRect titles = list->cellRect(1, 1).united(list->cellRect(1, 5));
    const QRect onForm(list->viewport()->mapTo(form.get(), titles.topLeft()), titles.size());
    double mixed = 0;
    EXPECT_TRUE(waitUntil([&] { return (mixed = mixedBlocks(onScreen(), onForm)) > 0.05; }, 5000)) << mixed;
}
