// Draws the pictures compiled into the programs: the menu artwork, the button
// glyphs and the program icon of the viewer, the run-button picture and the
// close glyph of the launcher; and the program icon at the sizes of the
// desktop's icon themes, installed beside the programs.
// Usage: res-art <output folder> [icon size]...
#include "image_files.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace {

const QColor olive(128, 128, 0);     // transparent ground of the two-image glyphs
const QColor glyphRed(255, 0, 0);
const QColor glyphGrey(128, 128, 128);
const QColor glyphLight(255, 255, 255);

// --- menu artwork --------------------------------------------------------

void drawLattice(QPainter& p, const QRect& area)
{
    p.save();
    p.setClipRect(area);
    p.setPen(QPen(QColor(234, 222, 194), 1));
    for (int d = -area.height(); d < area.width(); d += 24) {
        p.drawLine(area.left() + d, area.top(), area.left() + d + area.height(), area.bottom());
        p.drawLine(area.left() + d + area.height(), area.top(), area.left() + d, area.bottom());
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 210, 172));
    for (int y = area.top(); y < area.bottom(); y += 24)
        for (int x = area.left() + ((y / 24) % 2) * 12; x < area.right(); x += 24)
            p.drawEllipse(QPointF(x, y), 1.6, 1.6);
    p.restore();
}

QPolygonF star(QPointF centre, double outer, double inner, int points, double turn)
{
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = turn + i * M_PI / points;
        poly << centre + QPointF(r * std::sin(a), -r * std::cos(a));
    }
    return poly;
}

void drawOrnament(QPainter& p, QPointF c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient halo(c, 190);
    halo.setColorAt(0, QColor(255, 250, 232));
    halo.setColorAt(1, QColor(255, 250, 232, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, 190, 190);

    const QColor teal(38, 110, 120), gold(196, 150, 62), rust(160, 72, 44), cream(250, 242, 220);
    p.setPen(QPen(gold, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 170, 170);
    p.drawEllipse(c, 162, 162);
    // Sixteen petals around the rim.
    for (int i = 0; i < 16; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 22.5);
        QPainterPath petal;
        petal.moveTo(0, -120);
        petal.cubicTo(22, -130, 18, -152, 0, -160);
        petal.cubicTo(-18, -152, -22, -130, 0, -120);
        p.setPen(QPen(teal, 1.5));
        p.setBrush(i % 2 ? QColor(206, 226, 222) : QColor(240, 222, 180));
        p.drawPath(petal);
        p.restore();
    }
    p.setPen(QPen(teal, 2.5));
    p.setBrush(QColor(226, 238, 232));
    p.drawPolygon(star(c, 118, 88, 8, 0));
    p.setPen(QPen(gold, 2));
    p.setBrush(cream);
    p.drawPolygon(star(c, 92, 62, 8, M_PI / 8));
    p.setPen(QPen(rust, 2));
    p.setBrush(QColor(246, 226, 196));
    p.drawPolygon(star(c, 60, 40, 8, 0));
    p.setPen(QPen(teal, 2));
    p.setBrush(teal);
    p.drawEllipse(c, 18, 18);
    p.setBrush(gold);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 8, 8);
    p.restore();
}

// A folder symbol filling rect, with an emblem drawn inside its front.
void drawFolder(QPainter& p, const QRectF& r, const std::function<void(QPainter&, const QRectF&)>& emblem)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge(120, 84, 30), back(222, 170, 84), front(246, 204, 112);
    const QRectF body(r.left() + 2, r.top() + r.height() * 0.22, r.width() - 4, r.height() * 0.72);
    QPainterPath tab;
    tab.moveTo(body.left(), body.top() + 4);
    tab.lineTo(body.left(), body.top() - 6);
    tab.quadTo(body.left(), body.top() - 10, body.left() + 4, body.top() - 10);
    tab.lineTo(body.left() + body.width() * 0.4, body.top() - 10);
    tab.lineTo(body.left() + body.width() * 0.5, body.top() - 2);
    tab.lineTo(body.right(), body.top() - 2);
    tab.lineTo(body.right(), body.top() + 4);
    p.setPen(QPen(edge, 1.2));
    p.setBrush(back);
    p.drawPath(tab);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, front.lighter(108));
    g.setColorAt(1, front.darker(112));
    p.setBrush(g);
    p.drawRoundedRect(body, 3, 3);
    emblem(p, body.adjusted(7, 6, -7, -6));
    p.restore();
}

void emblemMusic(QPainter& p, const QRectF& r)
{
    const QPointF disc(r.center().x() + r.width() * 0.12, r.center().y() + 2);
    const double radius = std::min(r.width(), r.height()) * 0.42;
    p.setPen(QPen(QColor(90, 90, 110), 1));
    QRadialGradient g(disc, radius);
    g.setColorAt(0, QColor(250, 250, 255));
    g.setColorAt(0.6, QColor(190, 200, 230));
    g.setColorAt(1, QColor(150, 160, 200));
    p.setBrush(g);
    p.drawEllipse(disc, radius, radius);
    p.setBrush(QColor(246, 204, 112));
    p.drawEllipse(disc, radius * 0.22, radius * 0.22);
    // The note.
    p.setPen(QPen(QColor(40, 30, 80), 2));
    const QPointF stem(r.left() + r.width() * 0.28, r.top() + 2);
    p.drawLine(stem, stem + QPointF(0, r.height() * 0.72));
    p.drawLine(stem, stem + QPointF(7, 4));
    p.setBrush(QColor(40, 30, 80));
    p.drawEllipse(stem + QPointF(-4, r.height() * 0.72), 4.5, 3.5);
}

void emblemPicture(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(90, 70, 40), 1));
    p.setBrush(QColor(170, 214, 240));
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 60));
    p.drawEllipse(QPointF(r.right() - 7, r.top() + 7), 4, 4);
    QPolygonF hills;
    hills << r.bottomLeft() << QPointF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.4)
          << QPointF(r.left() + r.width() * 0.6, r.top() + r.height() * 0.7)
          << QPointF(r.left() + r.width() * 0.78, r.top() + r.height() * 0.5) << r.bottomRight();
    p.setBrush(QColor(70, 140, 70));
    p.drawPolygon(hills);
}

void emblemPage(QPainter& p, const QRectF& r)
{
    const QRectF page = r.adjusted(r.width() * 0.15, -2, -r.width() * 0.15, 0);
    p.setPen(QPen(QColor(110, 100, 90), 1));
    p.setBrush(QColor(255, 253, 245));
    p.drawRect(page);
    p.setPen(QPen(QColor(60, 60, 120), 1.2));
    for (double y = page.top() + 5; y < page.bottom() - 2; y += 4.5)
        p.drawLine(QPointF(page.left() + 4, y), QPointF(page.right() - (int(y) % 3) * 3 - 3, y));
}

void emblemNone(QPainter&, const QRectF&) {}

QImage menuArtwork()
{
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(QColor(250, 242, 224));
    QPainter p(&img);
    drawLattice(p, img.rect());

    // Ornamental border.
    p.setPen(QPen(QColor(150, 110, 50), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(8, 8, 783, 583));
    p.setPen(QPen(QColor(38, 110, 120), 1));
    p.drawRect(QRect(14, 14, 771, 571));

    drawOrnament(p, QPointF(400, 258));

    // Plain area behind the logo.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 110, 50), 1.5));
    p.setBrush(QColor(255, 251, 240));
    p.drawRoundedRect(QRectF(489.5, 57.5, 300, 90), 8, 8);

    // A shelf for the four folder symbols.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(234, 220, 188));
    p.drawRoundedRect(QRectF(218, 434, 372, 84), 12, 12);

    // The folders under the hotspots, right to left: lessons, gallery, books, about.
    drawFolder(p, QRectF(522, 444, 52, 62), emblemMusic);
    drawFolder(p, QRectF(427, 443, 50, 63), emblemPicture);
    drawFolder(p, QRectF(333, 443, 52, 63), emblemPage);
    drawFolder(p, QRectF(233, 443, 54, 63), emblemNone);

    // Dark band behind the caption strip and the exit symbol.
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient band(0, 540, 0, 592);
    band.setColorAt(0, QColor(52, 40, 70));
    band.setColorAt(1, QColor(28, 22, 40));
    p.setBrush(band);
    p.drawRect(QRect(15, 540, 770, 52));
    p.setPen(QPen(QColor(196, 150, 62), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(256, 547, 289, 36));

    // Round blue exit symbol with a white cross under the exit button.
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF exitCentre(35 + 14.5, 551 + 14.5);
    QRadialGradient blue(exitCentre - QPointF(4, 4), 16);
    blue.setColorAt(0, QColor(120, 170, 255));
    blue.setColorAt(1, QColor(20, 60, 170));
    p.setPen(QPen(QColor(220, 230, 255), 1.5));
    p.setBrush(blue);
    p.drawEllipse(exitCentre, 13, 13);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(exitCentre + QPointF(-6, -6), exitCentre + QPointF(6, 6));
    p.drawLine(exitCentre + QPointF(6, -6), exitCentre + QPointF(-6, 6));
    return img;
}

// --- two-image glyphs ----------------------------------------------------

// Draws the normal image with `shape` in its colour, and the disabled one as
// a grey shape with a white shadow, the way greyed buttons look.
QImage twoImageGlyph(const std::function<void(QPainter&, const QColor&)>& shape, const QColor& colour)
{
    QImage img(32, 16, QImage::Format_RGB32);
    img.fill(olive);
    QPainter p(&img);
    shape(p, colour);
    p.translate(17, 1);
    shape(p, glyphLight);
    p.translate(-1, -1);
    shape(p, glyphGrey);
    return img;
}

void arrowRight(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygon({QPoint(3, 6), QPoint(8, 6), QPoint(8, 2), QPoint(13, 8), QPoint(8, 14), QPoint(8, 10), QPoint(3, 10)}));
}

void arrowLeft(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygon({QPoint(12, 6), QPoint(7, 6), QPoint(7, 2), QPoint(2, 8), QPoint(7, 14), QPoint(7, 10), QPoint(12, 10)}));
}

void squareFrame(QPainter& p, const QColor& c)
{
    p.setPen(c == glyphRed ? QColor(0, 0, 0) : c);
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 13, 13);
}

void pauseSign(QPainter& p, const QColor& c)
{
    squareFrame(p, c);
    p.fillRect(5, 4, 2, 8, c == glyphRed ? QColor(0, 0, 128) : c);
    p.fillRect(9, 4, 2, 8, c == glyphRed ? QColor(0, 0, 128) : c);
}

void stopSign(QPainter& p, const QColor& c)
{
    squareFrame(p, c);
    p.fillRect(4, 4, 8, 8, c == glyphRed ? QColor(0, 0, 128) : c);
}

void computerMouse(QPainter& p, const QColor& c)
{
    const bool normal = c == glyphRed;
    p.setPen(normal ? QColor(0, 0, 0) : c);
    p.setBrush(normal ? QColor(255, 255, 255) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(4, 6, 8, 9, 3, 3);
    p.drawLine(4, 9, 11, 9);
    p.drawLine(8, 6, 8, 9);
    // The cord.
    p.drawLine(8, 6, 8, 4);
    p.drawLine(8, 4, 10, 2);
    p.drawLine(10, 2, 13, 2);
}

// --- program icon --------------------------------------------------------

// A folder on a 32 x 32 grid.
void drawFolder(QPainter& p)
{
    p.setPen(QColor(128, 80, 0));
    p.setBrush(QColor(204, 153, 51));
    p.drawPolygon(QPolygon({QPoint(2, 8), QPoint(12, 8), QPoint(15, 11), QPoint(29, 11), QPoint(29, 27), QPoint(2, 27)}));
    p.setBrush(QColor(255, 204, 102));
    p.drawPolygon(QPolygon({QPoint(2, 27), QPoint(6, 14), QPoint(31, 14), QPoint(28, 27)}));
    p.setPen(QColor(255, 255, 204));
    p.drawLine(7, 15, 29, 15);
}

QImage programIcon()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255)); // the mask colour
    QPainter p(&img);
    drawFolder(p);
    return img;
}

// The same folder for the desktop's icon themes: any size, smoothed, on a
// transparent ground.
QImage desktopIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    drawFolder(p);
    return img;
}

// --- launcher ------------------------------------------------------------

QImage runButton()
{
    QImage img(102, 21, QImage::Format_RGB32);
    img.fill(QColor(24, 30, 52));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(0, 0, 0, 21);
    g.setColorAt(0, QColor(96, 150, 236));
    g.setColorAt(0.5, QColor(36, 90, 200));
    g.setColorAt(1, QColor(20, 56, 150));
    p.setPen(QPen(QColor(200, 220, 255), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 101, 20), 9, 9);
    QFont font(QStringLiteral("Noto Sans Arabic UI"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, -1, 102, 21), Qt::AlignCenter, QString::fromUtf8("اجرا"));
    return img;
}

void crossShape(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c, 2));
    p.drawLine(4, 4, 11, 11);
    p.drawLine(11, 4, 4, 11);
}

}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: res-art <output folder> [icon size]...\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    try {
        writeJpeg444(menuArtwork(), dir + "/menu.jpg", 90);
        writeBmp16(twoImageGlyph(arrowRight, glyphRed), dir + "/arrow_right.bmp");
        writeBmp16(twoImageGlyph(arrowLeft, glyphRed), dir + "/arrow_left.bmp");
        writeBmp16(twoImageGlyph(pauseSign, glyphRed), dir + "/pause.bmp");
        writeBmp16(twoImageGlyph(stopSign, glyphRed), dir + "/stop.bmp");
        writeBmp16(twoImageGlyph(computerMouse, glyphRed), dir + "/mouse.bmp");
        writeBmp256(programIcon(), dir + "/icon.bmp");
        writeJpeg444(runButton(), dir + "/run.jpg", 92);
        writeBmp16(twoImageGlyph(crossShape, glyphRed), dir + "/close.bmp");
        for (int i = 2; i < argc; ++i) {
            const int size = std::atoi(argv[i]);
            const QString name = QStringLiteral("%1/icon-%2.png").arg(dir).arg(size);
            if (!desktopIcon(size).save(name))
                throw std::runtime_error("cannot write " + name.toStdString());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "res-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
