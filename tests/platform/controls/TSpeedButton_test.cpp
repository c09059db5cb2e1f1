#include "app/exceptions.h"
#include "controls/TPanel.h"
#include "controls/TSpeedButton.h"
#include "pixels.h"
#include "support/recorded_errors.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
const QRgb kGround = rgb(30, 60, 200);
const QRgb kOlive = rgb(128, 128, 0);
const QRgb kRed = rgb(255, 0, 0);
const QRgb kGrey = rgb(128, 128, 128);
const QRect kBounds(10, 10, 23, 22);
// A 16 x 16 glyph in a 23 x 22 button stands at (3, 3).
const QPoint kGlyphAt(kBounds.x() + 3, kBounds.y() + 3);

// Two 16 x 16 images side by side on olive: a red cross, then a grey one.
QImage crossGlyph()
{
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(kOlive);
    for (int i = 2; i < 14; ++i) {
        strip.setPixel(i, i, kRed);
        strip.setPixel(15 - i, i, kRed);
        strip.setPixel(16 + i, i, kGrey);
        strip.setPixel(31 - i, i, kGrey);
    }
    return strip;
}

struct ButtonWindow {
    TPanel ground;
    TSpeedButton* button = new TSpeedButton(&ground);
    int clicks = 0;

    ButtonWindow()
    {
        ground.setBounds(100, 100, 60, 50);
        ground.setBevelOuter(bvNone);
        ground.setColor(0xC83C1E);
        button->setBounds(kBounds.x(), kBounds.y(), kBounds.width(), kBounds.height());
        button->setFlat(true);
        button->OnClick = [this](QObject* sender) {
            EXPECT_EQ(sender, button);
            ++clicks;
        };
        ground.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&ground));
        // The pointer comes from somewhere: the window learns of it first.
        QTest::mouseMove(&ground, QPoint(55, 45));
    }
    QImage shown() { return grabbed(&ground); }
    QPoint glyph(const QImage& image, QRgb colour) const
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    return {x, y};
        return {-1, -1};
    }
};
}

TEST(SpeedButton, ClickIsALeftPressReleasedInside)
{
    enum Step { Press, RightPress, MoveOut, MoveIn, Release, RightRelease, DoubleClick };
    const struct { const char* name; std::vector<Step> steps; int clicks; } cases[] = {
        {"press and release inside", {Press, Release}, 1},
        {"released outside", {Press, MoveOut, Release}, 0},
        {"dragged out and back", {Press, MoveOut, MoveIn, Release}, 1},
        {"right button", {RightPress, RightRelease}, 0},
        {"double click: two clicks", {DoubleClick}, 2},
    };
    const QPoint inside(5, 5);
    const QPoint outside(40, 30);
    for (const auto& c : cases) {
        ButtonWindow w;
        QPoint at = inside;
        QTest::mouseMove(w.button, at);
        for (Step step : c.steps) {
            switch (step) {
            case Press: QTest::mousePress(w.button, Qt::LeftButton, {}, at); break;
            case RightPress: QTest::mousePress(w.button, Qt::RightButton, {}, at); break;
            case MoveOut: QTest::mouseMove(w.button, at = outside); break;
            case MoveIn: QTest::mouseMove(w.button, at = inside); break;
            case Release: QTest::mouseRelease(w.button, Qt::LeftButton, {}, at); break;
            case RightRelease: QTest::mouseRelease(w.button, Qt::RightButton, {}, at); break;
            case DoubleClick: QTest::mouseDClick(w.button, Qt::LeftButton, {}, at); break;
            }
        }
        EXPECT_EQ(w.clicks, c.clicks) << c.name;
    }
}

TEST(SpeedButton, DisabledButtonIgnoresClicks)
{
    ButtonWindow w;
    w.button->setEnabled(false);
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.clicks, 0);
    w.button->setEnabled(true);
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.clicks, 1);
}

TEST(SpeedButton, FailureInClickIsShownAndTheButtonWorksOn)
{
    ButtonWindow w;
    RecordedErrors::clear();
    w.button->OnClick = [&](QObject*) {
        ++w.clicks;
        throw EMCIDeviceError("No MCI device open");
    };
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(w.clicks, 2);
    EXPECT_EQ(RecordedErrors::take(), (QStringList{"No MCI device open", "No MCI device open"}));
    // Called by the program, the failure goes to the caller.
    EXPECT_THROW(w.button->Click(), EMCIDeviceError);
}

TEST(SpeedButton, FlatButtonShowsOnlyAnEdgeUnderTheMouseAndWhilePressed)
{
    ButtonWindow w;
    const QRect edge = kBounds;
    QImage image = w.shown();
    EXPECT_EQ(coloursIn(image, edge), QSet<QRgb>{kGround}) << "idle: nothing of its own";

    QTest::mouseMove(w.button, QPoint(5, 5));
    image = w.shown();
    const QRgb hoverTopLeft = image.pixel(edge.topLeft());
    const QRgb hoverBottomRight = image.pixel(edge.bottomRight());
    EXPECT_NE(hoverTopLeft, kGround);
    EXPECT_GT(qGray(hoverTopLeft), qGray(hoverBottomRight)) << "raised: light above, dark below";
    EXPECT_EQ(coloursIn(image, edge.adjusted(1, 1, -1, -1)), QSet<QRgb>{kGround}) << "an edge one pixel thin";

    QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    image = w.shown();
    EXPECT_LT(qGray(image.pixel(edge.topLeft())), qGray(image.pixel(edge.bottomRight()))) << "sunken while pressed";
    EXPECT_EQ(coloursIn(image, edge.adjusted(1, 1, -1, -1)), QSet<QRgb>{kGround});

    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    image = w.shown();
    EXPECT_EQ(image.pixel(edge.topLeft()), hoverTopLeft) << "raised again after the click";

    QTest::mouseMove(&w.ground, QPoint(50, 45));
    EXPECT_EQ(coloursIn(w.shown(), edge), QSet<QRgb>{kGround}) << "nothing once the mouse has left";
}

TEST(SpeedButton, RaisedButtonDrawsItsFace)
{
    ButtonWindow w;
    w.button->setFlat(false);
    const QImage image = w.shown();
    const QRgb face = image.pixel(kBounds.center());
    EXPECT_NE(face, kGround);
    EXPECT_EQ(coloursIn(image, kBounds.adjusted(3, 3, -3, -3)), QSet<QRgb>{face});
    EXPECT_GT(qGray(image.pixel(kBounds.topLeft())), qGray(image.pixel(kBounds.bottomRight())));
}

TEST(SpeedButton, GlyphStripWithTransparentBottomLeftColour)
{
    ButtonWindow w;
    w.button->setGlyph(crossGlyph());
    EXPECT_EQ(w.button->NumGlyphs(), 2);

    QImage image = w.shown();
    EXPECT_EQ(coloursIn(image, kBounds), (QSet<QRgb>{kGround, kRed})) << "olive is transparent; normal image only";
    EXPECT_EQ(w.glyph(image, kRed), kGlyphAt + QPoint(2, 2)) << "centred";

    QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(5, 5));
    image = w.shown();
    EXPECT_EQ(w.glyph(image, kRed), kGlyphAt + QPoint(3, 3)) << "pressed: one pixel down and right";
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(5, 5));

    w.button->setEnabled(false);
    QTest::mouseMove(&w.ground, QPoint(50, 45));
    image = w.shown();
    EXPECT_EQ(coloursIn(image, kBounds), (QSet<QRgb>{kGround, kGrey})) << "disabled: the second image";
    EXPECT_EQ(w.glyph(image, kGrey), kGlyphAt + QPoint(2, 2));
}

TEST(SpeedButton, GlyphCountFollowsTheStripShape)
{
    const struct { QSize size; int count; } cases[] = {
        {{16, 16}, 1}, {{32, 16}, 2}, {{64, 16}, 4}, {{80, 16}, 1}, {{20, 16}, 2},
    };
    for (const auto& c : cases) {
        TSpeedButton button;
        button.setNumGlyphs(2);
        QImage strip(c.size, QImage::Format_RGB32);
        strip.fill(Qt::black);
        button.setGlyph(strip);
        EXPECT_EQ(button.NumGlyphs(), c.count) << c.size.width() << "x" << c.size.height();
    }
}

TEST(SpeedButton, CursorAndCaption)
{
    ButtonWindow w;
    w.button->setCursor(crDrag);
    EXPECT_EQ(w.button->Cursor(), crDrag);
    w.button->setCaption("Go");
    EXPECT_EQ(w.button->Caption(), "Go");
    EXPECT_GT(coloursIn(w.shown(), kBounds).size(), 1) << "the caption is drawn";
}
