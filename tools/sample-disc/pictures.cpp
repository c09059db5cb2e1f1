#include "pictures.h"

#include "artwork.h"
#include "disc_folder.h"
#include "tools/common/jpeg_writer.h"
#include "persian_texts.h"
#include "sample_disc.h"
#include "sequence.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <stdexcept>

using namespace Artwork;

namespace {

// The stream of the pictures' shapes.
constexpr uint32_t kShapeStream = 7;

QImage canvas(int w, int h, const QColor& fill = Qt::white)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void writeJpeg(DiscFolder& disc, const QString& name, const QImage& image, const QString& note,
    const JpegOptions& options = {})
{
    disc.write(name, encodeJpeg(image, options),
        QStringLiteral("%1 x %2 JPEG, %3").arg(image.width()).arg(image.height()).arg(note));
}

// ---- the logo, the menu captions ----

QImage logo()
{
    QImage image = canvas(289, 79, kSand);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 79);
    g.setColorAt(0, kSand.lighter(104));
    g.setColorAt(1, kDarkSand);
    p.setPen(QPen(kGold, 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 285, 75), 10, 10);
    rosette(p, QPointF(40, 39.5), 30, 12, kGold, kDeepTeal);
    rosette(p, QPointF(40, 39.5), 15, 8, kTurquoise, kDeepTeal);
    text(p, QRectF(76, 0, 205, 50), PersianTexts::discTitle(), font(Face::Naskh, 30, true), kTeal,
        Qt::AlignCenter, QColor(255, 255, 255, 160));
    text(p, QRectF(76, 51, 205, 22), PersianTexts::discSubtitle(), font(Face::Naskh, 14, true), kDeepTeal);
    return image;
}

QByteArray bitmapBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        throw std::runtime_error("cannot write the logo bitmap");
    return bytes;
}

QImage caption(int item)
{
    QImage image = canvas(286, 33);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 33);
    g.setColorAt(0, kTeal);
    g.setColorAt(1, kDeepTeal.darker(130));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(kGold, 1));
    p.drawLine(0, 1, 285, 1);
    p.drawLine(0, 31, 285, 31);
    rosette(p, QPointF(14, 16.5), 9, 8, kGold, kDeepTeal);
    rosette(p, QPointF(271, 16.5), 9, 8, kGold, kDeepTeal);
    text(p, QRectF(28, 0, 230, 32), PersianTexts::menuCaption(item), font(Face::Naskh, 17, true), kCream,
        Qt::AlignCenter, QColor(0, 0, 0, 160));
    return image;
}

// ---- the page backgrounds ----

const QRect kPage(0, 0, 800, 600);
const QRect kReturn(35, 551, 29, 29);

void pageCommon(QPainter& p)
{
    ground(p, kPage, kSand.lighter(104), kDarkSand, QColor(190, 165, 120, 90));
    pageBorder(p, kPage);
    returnSymbol(p, kReturn);
    text(p, QRectF(68, 553, 80, 25), PersianTexts::returnLabel(), font(Face::Sans, 13, true), kTeal,
        Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute);
}

void sideMedallion(QPainter& p, const QPointF& c, double r)
{
    rosette(p, c, r, 16, kGold.lighter(110), kTeal);
    rosette(p, c, r * 0.55, 8, kTurquoise, kDeepTeal);
}

QImage lessonsPage()
{
    QImage image = canvas(800, 600);
    QPainter p(&image);
    pageCommon(p);
    cartouche(p, QRectF(280, 14, 240, 42), PersianTexts::pageTitle(1), 24);
    controlBed(p, QRect(166, 66, 466, 373), 8, kCream);
    sideMedallion(p, QPointF(88, 250), 52);
    sideMedallion(p, QPointF(712, 250), 52);

    // The player bar: time labels, progress gauge, track bar, arrows.
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 456, 0, 542);
    g.setColorAt(0, kTeal);
    g.setColorAt(1, kDeepTeal.darker(120));
    p.setBrush(g);
    p.setPen(QPen(kGold, 1.5));
    p.drawRoundedRect(QRectF(178, 455, 484, 88), 12, 12);
    p.setPen(QPen(kGold.darker(120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(182, 459, 476, 80), 9, 9);
    // No colon between the time labels: the minutes text ends in its own.
    // A groove under the gauge and under the track bar.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(QRectF(259, 495, 247, 12), 4, 4);
    p.drawRoundedRect(QRectF(186, 517, 339, 19), 5, 5);
    // Beds for the two arrows and the mode button.
    p.setBrush(QColor(255, 255, 255, 30));
    p.setPen(QPen(kGold.darker(110), 1));
    for (const QRect& r : {QRect(621, 462, 26, 22), QRect(620, 486, 26, 22), QRect(582, 468, 23, 22)})
        p.drawRoundedRect(QRectF(r).adjusted(-1.5, -1.5, 1.5, 1.5), 4, 4);
    return image;
}

QImage galleryPage()
{
    QImage image = canvas(800, 600);
    QPainter p(&image);
    pageCommon(p);
    cartouche(p, QRectF(290, 20, 220, 40), PersianTexts::pageTitle(2), 22);
    // The picture area: a dark mat, pictures stand centred on it.
    controlBed(p, QRect(168, 96, 467, 322), 10, QColor(28, 30, 34));
    sideMedallion(p, QPointF(84, 257), 46);
    sideMedallion(p, QPointF(716, 257), 46);

    // The clip controls hang below the picture area.
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 418, 0, 462);
    g.setColorAt(0, kTeal);
    g.setColorAt(1, kDeepTeal);
    p.setBrush(g);
    p.setPen(QPen(kGold, 1.5));
    p.drawRoundedRect(QRectF(242, 415, 286, 46), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(QRectF(270, 421, 235, 10), 3, 3);
    p.setBrush(QColor(255, 255, 255, 30));
    p.setPen(QPen(kGold.darker(110), 1));
    for (const QRect& r : {QRect(251, 439, 19, 18), QRect(499, 441, 19, 18)})
        p.drawRoundedRect(QRectF(r).adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);

    // The number row: arrows either side of the spin boxes, the three modes.
    p.setBrush(kDeepTeal);
    for (const QRect& r : {QRect(331, 461, 29, 19), QRect(449, 461, 29, 19), QRect(367, 460, 75, 19)})
        p.drawRoundedRect(QRectF(r).adjusted(-2, -2, 2, 2), 4, 4);
    plaque(p, QRect(501, 461, 89, 19), PersianTexts::galleryModeLabel(0));
    plaque(p, QRect(211, 461, 89, 19), PersianTexts::galleryModeLabel(1));
    plaque(p, QRect(360, 484, 89, 19), PersianTexts::galleryModeLabel(2));
    return image;
}

void openBook(QPainter& p, const QPointF& c, double w)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(c);
    const double h = w * 0.62;
    for (int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(0, -h * 0.38);
        page.cubicTo(side * w * 0.2, -h * 0.52, side * w * 0.38, -h * 0.5, side * w * 0.5, -h * 0.42);
        page.lineTo(side * w * 0.5, h * 0.5);
        page.cubicTo(side * w * 0.38, h * 0.42, side * w * 0.2, h * 0.44, 0, h * 0.58);
        page.closeSubpath();
        p.setBrush(kCream);
        p.setPen(QPen(kTeal, 2));
        p.drawPath(page);
        p.setPen(QPen(kTeal.lighter(150), 1));
        for (int line = 0; line < 6; ++line) {
            const double y = -h * 0.25 + line * h * 0.12;
            p.drawLine(QPointF(side * w * 0.08, y + 3), QPointF(side * w * 0.42, y));
        }
    }
    p.restore();
}

QImage booksPage()
{
    QImage image = canvas(800, 600);
    QPainter p(&image);
    pageCommon(p);
    controlBed(p, QRect(183, 27, 434, 136), 6, QColor(226, 213, 184));
    controlBed(p, QRect(36, 192, 736, 342), 6, QColor(205, 219, 181));
    cartouche(p, QRectF(632, 52, 142, 44), PersianTexts::pageTitle(3), 22);
    rosette(p, QPointF(703, 135), 22, 12, kGold, kTeal);
    openBook(p, QPointF(100, 95), 110);
    // A rule between the list and the text.
    p.setPen(QPen(kGold, 1.2));
    p.drawLine(QPointF(120, 177), QPointF(680, 177));
    for (double x : {120.0, 400.0, 680.0})
        rosette(p, QPointF(x, 177), 6, 8, kGold, kTeal);
    return image;
}

QImage aboutPage()
{
    QImage image = canvas(800, 600);
    QPainter p(&image);
    pageCommon(p);
    cartouche(p, QRectF(300, 18, 200, 42), PersianTexts::pageTitle(4), 22);
    controlBed(p, QRect(98, 72, 625, 413), QMargins(7, 7, 7, 3), QColor(179, 207, 223));
    sideMedallion(p, QPointF(52, 278), 30);
    sideMedallion(p, QPointF(760, 278), 30);
    for (int i = 0; i < 3; ++i)
        plaque(p, QRect(454 - 100 * i, 489, 90, 19), PersianTexts::aboutButtonLabel(i + 1));
    return image;
}

// ---- the audio-clip picture and the launcher's intro ----

QImage soundPicture()
{
    QImage image = canvas(359, 256);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(180, 120), 220);
    g.setColorAt(0, kTeal.lighter(120));
    g.setColorAt(1, QColor(6, 20, 26));
    p.fillRect(image.rect(), g);
    starPattern(p, image.rect(), 48, QColor(255, 255, 255, 18));
    // A speaker with waves.
    QPainterPath speaker;
    speaker.moveTo(120, 100);
    speaker.lineTo(145, 100);
    speaker.lineTo(180, 70);
    speaker.lineTo(180, 170);
    speaker.lineTo(145, 140);
    speaker.lineTo(120, 140);
    speaker.closeSubpath();
    p.setPen(QPen(kGold, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kCream);
    p.drawPath(speaker);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const double r = 30 + 22 * i;
        p.setPen(QPen(i == 1 ? kTurquoise.lighter(130) : kGold, 5 - i, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(170 - r, 120 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
    }
    // Two notes drifting up.
    p.setPen(Qt::NoPen);
    p.setBrush(kCream);
    for (const QPointF& n : {QPointF(275, 80), QPointF(300, 60)}) {
        p.drawEllipse(n, 7, 5.5);
        p.fillRect(QRectF(n.x() + 5, n.y() - 32, 2.5, 32), kCream);
    }
    text(p, QRectF(0, 196, 359, 44), PersianTexts::galleryModeLabel(1), font(Face::Naskh, 24, true), kCream,
        Qt::AlignCenter, QColor(0, 0, 0, 180));
    return image;
}

QImage introPicture()
{
    QImage image = canvas(709, 472);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(354, 180), 480);
    g.setColorAt(0, kTeal.lighter(140));
    g.setColorAt(0.6, kDeepTeal);
    g.setColorAt(1, QColor(4, 16, 22));
    p.fillRect(image.rect(), g);
    starPattern(p, image.rect(), 64, QColor(212, 170, 84, 40), 1.2);
    p.setPen(QPen(kGold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(10, 10, 689, 452));
    p.setPen(QPen(kGold.darker(130), 1));
    p.drawRect(QRectF(16, 16, 677, 440));
    // The central medallion.
    rosette(p, QPointF(354, 128), 92, 24, kGold.darker(115), kDeepTeal);
    rosette(p, QPointF(354, 128), 62, 16, kTurquoise, kDeepTeal);
    rosette(p, QPointF(354, 128), 32, 8, kCream, kTeal);
    text(p, QRectF(80, 212, 549, 80), PersianTexts::discTitle(), font(Face::Naskh, 50, true), kCream,
        Qt::AlignCenter, QColor(0, 0, 0, 200));
    text(p, QRectF(80, 290, 549, 34), PersianTexts::discSubtitle(), font(Face::Naskh, 20, true), kGold.lighter(115),
        Qt::AlignCenter, QColor(0, 0, 0, 200));
    // Where the launcher's run button stands (its click area at 301, 337 of
    // the window is 299, 335 of the picture).
    plaque(p, QRect(299, 335, 110, 28), PersianTexts::runLabel(), QColor(30, 90, 160));
    text(p, QRectF(80, 378, 549, 26), QString::fromUtf8("برای آغاز، دکمه بالا را بزنید"),
        font(Face::Sans, 14), kCream.darker(110), Qt::AlignCenter);
    for (const QPointF& c : {QPointF(60, 60), QPointF(649, 60), QPointF(649, 412)})
        rosette(p, c, 28, 12, kGold, kDeepTeal);
    return image;
}

}

// ---- gallery scenes ----

namespace {

void sky(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

QPainterPath ridge(Sequence& seq, double w, double h, double base, double rough)
{
    QPainterPath path;
    path.moveTo(0, h);
    const int steps = 24;
    double y = base;
    for (int i = 0; i <= steps; ++i) {
        y = std::clamp(y + seq.range(-rough, rough), base - rough * 3, base + rough * 2);
        path.lineTo(w * i / steps, y);
    }
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

void mountains(QPainter& p, double w, double h, Sequence& seq)
{
    const int hue = int(seq.range(180, 230));
    sky(p, QRect(0, 0, int(w), int(h)), QColor::fromHsv(hue, 140, 200), QColor::fromHsv(30, 60, 250));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 200));
    p.drawEllipse(QPointF(w * seq.range(0.2, 0.8), h * 0.25), h * 0.08, h * 0.08);
    const QColor layers[] = {QColor(120, 130, 160), QColor(80, 100, 120), QColor(60, 90, 70), QColor(40, 70, 40)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(layers[i]);
        p.drawPath(ridge(seq, w, h, h * (0.45 + 0.12 * i), h * 0.04));
    }
}

void sea(QPainter& p, double w, double h, Sequence& seq)
{
    sky(p, QRect(0, 0, int(w), int(h * 0.55)), QColor(250, 170, 90), QColor(255, 220, 160));
    sky(p, QRect(0, int(h * 0.55), int(w), int(h * 0.45) + 1), QColor(40, 100, 150), QColor(10, 40, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 110));
    const double sx = w * seq.range(0.3, 0.7);
    p.drawEllipse(QPointF(sx, h * 0.5), h * 0.09, h * 0.09);
    p.setPen(QPen(QColor(255, 220, 150, 160), std::max(1.0, h / 200)));
    for (int i = 0; i < 14; ++i) {
        const double y = h * (0.58 + 0.03 * i);
        const double half = w * (0.04 + 0.01 * i) * seq.range(0.6, 1.2);
        p.drawLine(QPointF(sx - half, y), QPointF(sx + half, y));
    }
    // A sailing boat.
    const double bx = w * seq.range(0.15, 0.35), by = h * 0.66, s = h * 0.12;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 30));
    p.drawPolygon(QPolygonF() << QPointF(bx - s, by) << QPointF(bx + s, by) << QPointF(bx + s * 0.7, by + s * 0.3)
                              << QPointF(bx - s * 0.7, by + s * 0.3));
    p.setBrush(QColor(250, 245, 235));
    p.drawPolygon(QPolygonF() << QPointF(bx, by - s * 1.6) << QPointF(bx, by - s * 0.1) << QPointF(bx + s * 0.9, by - s * 0.1));
}

void tiles(QPainter& p, double w, double h, Sequence& seq)
{
    const QColor base = QColor::fromHsv(int(seq.range(170, 220)), 200, 140);
    p.fillRect(QRectF(0, 0, w, h), base);
    const double cell = std::max(40.0, std::min(w, h) / seq.range(3.5, 5.5));
    p.setRenderHint(QPainter::Antialiasing);
    for (double y = 0; y < h + cell; y += cell) {
        for (double x = 0; x < w + cell; x += cell) {
            rosette(p, QPointF(x, y), cell * 0.45, 8, kCream, kDeepTeal);
            rosette(p, QPointF(x, y), cell * 0.2, 8, kGold, kDeepTeal);
            rosette(p, QPointF(x + cell / 2, y + cell / 2), cell * 0.16, 4, QColor(200, 60, 60), kDeepTeal);
        }
    }
    starPattern(p, QRectF(0, 0, w, h), cell, QColor(255, 255, 255, 90), std::max(1.0, cell / 40));
}

void garden(QPainter& p, double w, double h, Sequence& seq)
{
    sky(p, QRect(0, 0, int(w), int(h * 0.5)), QColor(120, 180, 230), QColor(220, 235, 245));
    sky(p, QRect(0, int(h * 0.5), int(w), int(h * 0.5) + 1), QColor(110, 160, 80), QColor(60, 110, 50));
    p.setRenderHint(QPainter::Antialiasing);
    // The pool runs to the pavilion in perspective.
    QPolygonF pool;
    pool << QPointF(w * 0.46, h * 0.52) << QPointF(w * 0.54, h * 0.52) << QPointF(w * 0.75, h) << QPointF(w * 0.25, h);
    p.setPen(QPen(QColor(230, 220, 200), std::max(2.0, w / 120)));
    p.setBrush(QColor(70, 140, 190));
    p.drawPolygon(pool);
    // Pavilion.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 215, 180));
    p.drawRect(QRectF(w * 0.40, h * 0.36, w * 0.20, h * 0.16));
    p.setBrush(kTurquoise);
    p.drawEllipse(QRectF(w * 0.45, h * 0.28, w * 0.10, h * 0.14));
    p.setBrush(QColor(60, 40, 30));
    p.drawRect(QRectF(w * 0.485, h * 0.43, w * 0.03, h * 0.09));
    // Cypress rows.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 4; ++i) {
            const double t = i / 3.0;
            const double x = w * (0.5 + side * (0.12 + 0.30 * t));
            const double base = h * (0.55 + 0.40 * t);
            const double th = h * (0.18 + 0.30 * t);
            p.setBrush(QColor(30, 80 + int(seq.range(0, 30)), 40));
            p.drawEllipse(QRectF(x - th * 0.12, base - th, th * 0.24, th));
        }
    }
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor::fromHsv(int(seq.range(0, 60)), 200, 240));
        const double x = seq.range(0, w), y = seq.range(h * 0.6, h);
        p.drawEllipse(QPointF(x, y), h * 0.008 + 1, h * 0.008 + 1);
    }
}

void night(QPainter& p, double w, double h, Sequence& seq)
{
    sky(p, QRect(0, 0, int(w), int(h)), QColor(8, 12, 40), QColor(40, 50, 100));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 120; ++i) {
        p.setBrush(QColor(255, 255, 230, int(seq.range(80, 255))));
        p.drawEllipse(QPointF(seq.range(0, w), seq.range(0, h * 0.7)), seq.range(0.5, 1.8), seq.range(0.5, 1.8));
    }
    // Crescent moon.
    const QPointF m(w * seq.range(0.6, 0.85), h * 0.22);
    const double r = h * 0.09;
    QPainterPath moon;
    moon.addEllipse(m, r, r);
    QPainterPath bite;
    bite.addEllipse(m + QPointF(r * 0.45, -r * 0.2), r, r);
    p.setBrush(QColor(255, 245, 200));
    p.drawPath(moon.subtracted(bite));
    // Domes and minarets.
    p.setBrush(QColor(10, 10, 20));
    QPainterPath city;
    city.setFillRule(Qt::WindingFill);
    city.addRect(QRectF(0, h * 0.82, w, h * 0.18));
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.1 + 0.2 * i) + seq.range(-w * 0.04, w * 0.04);
        const double dw = w * seq.range(0.06, 0.12);
        const double top = h * seq.range(0.55, 0.7);
        city.addRect(QRectF(x - dw / 2, top + dw * 0.4, dw, h));
        city.addEllipse(QRectF(x - dw / 2, top, dw, dw * 0.9));
        city.addRect(QRectF(x + dw * 0.7, top - h * 0.12, dw * 0.12, h));
    }
    p.drawPath(city.simplified());
}

}

QImage galleryScene(int scene, int width, int height, unsigned seed)
{
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Sequence seq(seed, kShapeStream);
    switch (scene % 5) {
    case 0: mountains(p, width, height, seq); break;
    case 1: sea(p, width, height, seq); break;
    case 2: tiles(p, width, height, seq); break;
    case 3: garden(p, width, height, seq); break;
    default: night(p, width, height, seq); break;
    }
    return image;
}

namespace {

// The picture's number stands large in a badge at the top right, and its
// caption along the bottom, so every picture is told apart at a glance.
QImage galleryPicture(int n)
{
    const SampleDisc::GalleryPicture spec = SampleDisc::galleryPicture(n);
    QImage image = galleryScene(n - 1, spec.width, spec.height, unsigned(n));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(spec.width, spec.height);
    const double r = std::max(18.0, side * 0.14);
    const QPointF c(spec.width - r - side * 0.04, r + side * 0.04);
    p.setPen(QPen(kGold, std::max(2.0, r / 10)));
    p.setBrush(QColor(10, 48, 56, 215));
    p.drawEllipse(c, r, r);
    QFont numberFont(QStringLiteral("DejaVu Sans"));
    numberFont.setPixelSize(int(r * 0.95));
    numberFont.setBold(true);
    text(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), numberFont,
        Qt::white);
    const double band = std::max(20.0, side * 0.1);
    p.fillRect(QRectF(0, spec.height - band, spec.width, band), QColor(0, 0, 0, 120));
    text(p, QRectF(0, spec.height - band, spec.width, band), PersianTexts::pictureCaption(n),
        font(Face::Naskh, int(band * 0.62), true), Qt::white);
    return image;
}

}

std::vector<std::function<void()>> pictureJobs(DiscFolder& disc)
{
    std::vector<std::function<void()>> jobs;
    jobs.push_back([&disc] {
        const QImage image = logo();
        disc.write(QStringLiteral("dorvtarh\\tarh1.bmp"), bitmapBytes(image), QStringLiteral("289 x 79 Windows bitmap, the logo"));
        for (int item = 1; item <= 4; ++item)
            writeJpeg(disc, QStringLiteral("dorvtarh\\m%1.jpg").arg(item, 2, 10, QLatin1Char('0')), caption(item),
                QStringLiteral("menu caption %1").arg(item));
        writeJpeg(disc, QStringLiteral("dorvtarh\\sound.jpg"), soundPicture(), QStringLiteral("audio clip picture"));
    });
    jobs.push_back([&disc] {
        writeJpeg(disc, QStringLiteral("dorvtarh\\tarh01.jpg"), lessonsPage(), QStringLiteral("lessons page"));
        writeJpeg(disc, QStringLiteral("dorvtarh\\tarh02.jpg"), galleryPage(), QStringLiteral("gallery page"));
    });
    jobs.push_back([&disc] {
        writeJpeg(disc, QStringLiteral("dorvtarh\\tarh03.jpg"), booksPage(), QStringLiteral("books page"));
        writeJpeg(disc, QStringLiteral("dorvtarh\\tarh04.jpg"), aboutPage(), QStringLiteral("about page"));
        writeJpeg(disc, QStringLiteral("dorvtarh\\tarh.jpg"), introPicture(), QStringLiteral("the launcher's intro"));
    });
    for (int first = 1; first <= 40; first += 8) {
        jobs.push_back([&disc, first] {
            for (int n = first; n < first + 8; ++n) {
                const SampleDisc::GalleryPicture spec = SampleDisc::galleryPicture(n);
                JpegOptions options;
                options.progressive = spec.progressive;
                writeJpeg(disc, QStringLiteral("dorv\\s%1.jpg").arg(n, 2, 10, QLatin1Char('0')), galleryPicture(n),
                    spec.progressive ? QStringLiteral("gallery picture, progressive") : QStringLiteral("gallery picture"),
                    options);
            }
        });
    }
    return jobs;
}
