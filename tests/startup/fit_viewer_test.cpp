// The viewer started with --scale fit on a 1920 x 1080 screen: drawn 1.8
// times larger, its page centred and filling the height, and not one device
// pixel between its controls that the page drawn at 1x would not explain.
#include "shown_viewer.h"
#include "support/event_wait.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kScale = 1.8;   // 1080 / 600
constexpr QRgb kBlack = 0xff000000;

class FitViewer : public ShownViewer {
protected:
    // The page area drawn at 1x, as a reference for what the screen shows.
    QImage pageAtOneX() const
    {
        QImage page(form->Notebook1->size(), QImage::Format_RGB32);
        page.fill(kBlack);
        form->Notebook1->render(&page);
        return page;
    }

    // Waits until the screen shows the page's pictures, decoded at their
    // first paint: the 1x page's centre pixel at its place on the screen.
    bool pageShown() const
    {
        const QPoint centre(400, 300);
        const QPointF device = QPointF(form->Notebook1->pos() + centre) * kScale;
        return waitUntil([&] { return onScreen().pixel(device.toPoint()) == pageAtOneX().pixel(centre); }, 5000);
    }

};

// Device pixels of the page, among those in where, whose colour lies outside
// the colours of the 1x pixels around their place, by more than a
// rounding's worth: a gap between controls shows what lies beneath them, a
// seam a line the page does not have. Smoothed pictures and finer text mix
// the colours around them and stay inside.
int strayPixels(const QImage& screen, QPointF pageOrigin, const QImage& reference, const QRegion& where)
{
    constexpr int kTolerance = 40;
    int stray = 0;
    for (const QRect& area : where) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int rx = int((x - pageOrigin.x()) / kScale), ry = int((y - pageOrigin.y()) / kScale);
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb r = reference.pixel(std::clamp(rx + dx, 0, reference.width() - 1),
                                                   std::clamp(ry + dy, 0, reference.height() - 1));
                    const int channels[3] = {qRed(r), qGreen(r), qBlue(r)};
                    for (int c = 0; c < 3; ++c) {
                        lo[c] = std::min(lo[c], channels[c]);
                        hi[c] = std::max(hi[c], channels[c]);
                    }
                }
            }
            const QRgb p = screen.pixel(x, y);
            const int channels[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int c = 0; c < 3; ++c) {
                if (channels[c] < lo[c] - kTolerance || channels[c] > hi[c] + kTolerance) {
                    ++stray;
                    break;
                }
            }
        }
    }
    }
    return stray;
}

// The page's device pixels inside its outermost layout pixel, which meets the
// black around it part way through a device pixel.
QRegion insideThePage(QPointF origin)
{
    const int left = int(std::ceil(origin.x() + kScale)), top = int(std::ceil(origin.y() + kScale));
    return QRect(QPoint(left, top), QPoint(int(origin.x() + 799 * kScale) - 1, int(origin.y() + 599 * kScale) - 1));
}

// The two device pixels all round a control, outside it.
QRegion around(const QWidget* control, const QWidget* page, QPointF origin)
{
    const QRectF r(QPointF(control->mapTo(page, QPoint())) * kScale + origin, QSizeF(control->size()) * kScale);
    const QRect outer = r.adjusted(-2, -2, 2, 2).toAlignedRect();
    return QRegion(outer) - QRegion(r.toAlignedRect().adjusted(1, 1, -1, -1));
}

}

TEST_F(FitViewer, PageCentredAndFillingTheHeight)
{
    EXPECT_DOUBLE_EQ(form->screen()->devicePixelRatio(), kScale);
    ASSERT_TRUE(pageShown());
    const QImage screen = onScreen();
    ASSERT_GE(screen.width(), 1920);
    ASSERT_EQ(screen.height(), 1080);
    // Along the middle row: black, the page from about (1920 - 1440) / 2, black.
    const int middle = 540;
    int first = 0;
    while (first < 1920 && screen.pixel(first, middle) == kBlack)
        ++first;
    int last = 1919;
    while (last > 0 && screen.pixel(last, middle) == kBlack)
        --last;
    EXPECT_NEAR(first, 240, kScale);
    EXPECT_NEAR(last, 240 + 1440 - 1, kScale);
    // Top to bottom, the page's first and last rows are on the screen.
    for (const int y : {0, 1079})
        EXPECT_NE(screen.pixel(960, y), kBlack) << y;
}

// The menu, and the gallery whose gauge, track bar and number boxes stand
// close together: each drawn without a gap at 1.8. (The menu's hover frame
// is left out: its dotted outline is drawn one device pixel fine, its dots
// at a finer pitch than the 1x page's.)
TEST_F(FitViewer, NoSeamsBetweenControls)
{
    form->Shape1->hide();
    for (const bool gallery : {false, true}) {
        SCOPED_TRACE(gallery ? "gallery" : "menu");
        if (gallery)
            form->Image3Click(form.get());
        ASSERT_TRUE(pageShown());
        const QPointF origin = QPointF(form->Notebook1->pos()) * kScale;
        EXPECT_EQ(strayPixels(onScreen(), origin, pageAtOneX(), insideThePage(origin)), 0);
    }
}

// A picture drawn larger is smoothed; along the edge of a list or a text
// view above it, where the edge falls inside a device pixel, the part of the
// picture hidden beneath must not bleed out as a line of its colour.
TEST_F(FitViewer, PicturesDoNotBleedFromBeneathTheControlsAboveThem)
{
    const auto check = [&](const char* what, std::initializer_list<const QWidget*> controls) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(pageShown());
        const QPointF origin = QPointF(form->Notebook1->pos()) * kScale;
        QRegion edges;
        for (const QWidget* control : controls)
            edges += around(control, form->Notebook1, origin);
        EXPECT_EQ(strayPixels(onScreen(), origin, pageAtOneX(), edges), 0);
    };
    form->Image2Click(form.get());
    check("lessons", {form->ValueListEditor1});
    form->SpeedButton15Click(form.get());
    form->Image4Click(form.get());
    check("books", {form->ValueListEditor2, form->RichEdit1});
    form->SpeedButton15Click(form.get());
    form->Image5Click(form.get());
    check("about", {form->RichEdit2});
}
