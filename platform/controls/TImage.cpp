#include "TImage.h"

#include "activation_keys.h"
#include "app/Application.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <exception>

TImage::TImage(QWidget* parent)
    : TControl<QWidget>(parent)
{
    setGraphicControl();
    // Mouse moves arrive without a button held too: pages react to hovering.
    setMouseTracking(true);
    picture_.OnChange = [this] { pictureChanged(); };
}

void TImage::setCenter(bool value)
{
    if (changeProperty(center_, value))
        updateOpacity();
}

void TImage::setProportional(bool value)
{
    if (changeProperty(proportional_, value))
        updateOpacity();
}

void TImage::setAutoSize(bool value)
{
    if (changeProperty(autoSize_, value))
        adjustToPicture();
}

namespace {
// Rounds towards minus infinity, also for a picture wider than the control.
int floorHalf(int v)
{
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

// Whether a control paints every pixel of its bounds.
bool paintsAllItsBounds(const QWidget* w)
{
    return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent)
        || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLineEdit*>(w);
}

// Gives the pixels along the inside of each hidden area the colours of
// their neighbours outside it. A picture drawn larger is smoothed: each
// device pixel mixes the picture's pixels around its place, and along the
// edge of a control above, where the edge falls inside a device pixel, that
// mix would take in the hidden pixel beyond the edge, a line of colour that
// shows nowhere on the picture as it is seen.
QImage withHiddenEdgesCopied(QImage picture, const QList<QRect>& hidden)
{
    const QRect all = picture.rect();
    auto copy = [&](QPoint from, QPoint to) {
        if (all.contains(from) && all.contains(to))
            picture.setPixel(to, picture.pixel(from));
    };
    for (const QRect& h : hidden) {
        for (int x = h.left(); x <= h.right(); ++x) {
            copy({x, h.top() - 1}, {x, h.top()});
            copy({x, h.bottom() + 1}, {x, h.bottom()});
        }
        for (int y = h.top(); y <= h.bottom(); ++y) {
            copy({h.left() - 1, y}, {h.left(), y});
            copy({h.right() + 1, y}, {h.right(), y});
        }
    }
    return picture;
}
}

QList<QRect> TImage::hiddenParts(const QRect& dest, QSize pictureSize) const
{
    QList<QRect> hidden;
    const QWidget* parent = parentWidget();
    if (!parent || dest.isEmpty())
        return hidden;
    // Windowed controls lie above every graphic control; graphic ones above
    // those made before them.
    bool after = false;
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        after = after || o == this;
        if (!w || w == this || w->isWindow() || !w->isVisible() || (isGraphicControl(w) && !after)
            || !paintsAllItsBounds(w))
            continue;
        const QRect over = w->geometry().translated(-pos()) & dest;
        if (over.isEmpty())
            continue;
        // In the picture's pixels.
        const qint64 pw = pictureSize.width(), ph = pictureSize.height();
        const qint64 dw = dest.width(), dh = dest.height();
        const QPoint from = over.topLeft() - dest.topLeft();
        const QPoint to = over.bottomRight() - dest.topLeft();
        hidden << QRect(QPoint(int(from.x() * pw / dw), int(from.y() * ph / dh)),
                        QPoint(int(to.x() * pw / dw), int(to.y() * ph / dh)));
    }
    return hidden;
}

const QImage& TImage::scaledSource(const QImage& image, const QRect& dest) const
{
    const QList<QRect> hidden = hiddenParts(dest, image.size());
    if (hidden.isEmpty())
        return image;
    if (sourceKey_ != image.cacheKey() || sourceHidden_ != hidden) {
        source_ = withHiddenEdgesCopied(image, hidden);
        sourceKey_ = image.cacheKey();
        sourceHidden_ = hidden;
    }
    return source_;
}

QRect TImage::DestRect() const
{
    qint64 w = picture_.Width();
    qint64 h = picture_.Height();
    const qint64 cw = width();
    const qint64 ch = height();
    if (proportional_ && w > 0 && h > 0 && (w > cw || h > ch)) {
        // Fit the side that overflows more; the other follows, rounded down.
        if (w * ch > h * cw) {
            h = h * cw / w;
            w = cw;
        } else {
            w = w * ch / h;
            h = ch;
        }
    }
    QRect r(0, 0, int(w), int(h));
    if (center_)
        r.moveTo(floorHalf(int(cw - w)), floorHalf(int(ch - h)));
    return r;
}

void TImage::pictureChanged()
{
    drawFailed_ = false;
    adjustToPicture();
    updateOpacity();
    update();
}

void TImage::updateOpacity()
{
    // Pictures draw opaque: one that covers the whole control hides what lies
    // beneath, and Qt then paints nothing of it (the parents' grounds). Only
    // once its pixels are decoded: a picture that fails to decode draws
    // nothing, and what lies beneath must then be there.
    const std::shared_ptr<TGraphic>& graphic = picture_.Graphic();
    const bool covers = graphic && !graphic->Empty() && graphic->decoded() && !drawFailed_ && DestRect().contains(rect());
    if (covers != testAttribute(Qt::WA_OpaquePaintEvent))
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void TImage::resizeEvent(QResizeEvent* event)
{
    updateOpacity();
    TControl<QWidget>::resizeEvent(event);
}

void TImage::adjustToPicture()
{
    if (autoSize_ && !picture_.Empty())
        resize(picture_.Width(), picture_.Height());
}

void TImage::paintEvent(QPaintEvent*)
{
    const std::shared_ptr<TGraphic> graphic = picture_.Graphic();
    if (!graphic || graphic->Empty() || drawFailed_)
        return;
    const QImage* image = nullptr;
    try {
        image = &graphic->image();
    } catch (...) {
        // Reported after the paint: an error box must not open inside it.
        // Once per loaded picture, or every repaint would raise it again.
        drawFailed_ = true;
        QMetaObject::invokeMethod(this, [error = std::current_exception()] {
            Application::dispatch([&] { std::rethrow_exception(error); });
        }, Qt::QueuedConnection);
        return;
    }
    const QRect dest = DestRect();
    // Decoded now: if it covers the control, it hides what lies beneath from
    // the next frame on (not set inside a paint).
    if (!testAttribute(Qt::WA_OpaquePaintEvent) && dest.contains(rect()))
        QMetaObject::invokeMethod(this, [this] { updateOpacity(); }, Qt::QueuedConnection);
    QPainter painter(this);
    // On a scaled display even a picture at its own size is drawn larger.
    if (devicePixelRatioF() != 1) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        image = &scaledSource(*image, dest);
    }
    if (dest.size() == image->size()) {
        painter.drawImage(dest.topLeft(), *image);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(dest, *image);
    }
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint()))
        dispatchEvent(OnClick);
}

// Reached only where a page lets the picture take the focus (a menu
// item, a run button): Enter or Space clicks it.
void TImage::keyPressEvent(QKeyEvent* event)
{
    if (activationKey(event) == ActivationKey::None || !OnClick) {
        event->ignore();
        return;
    }
    if (!event->isAutoRepeat())
        dispatchEvent(OnClick);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click fires OnDblClick and no click.
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    dispatchEvent(OnDblClick);
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    dispatchEvent(OnMouseMove, event->modifiers(), p.x(), p.y());
}
