/*
 * A see-through child widget that covers its display widget and paints the latest frame centred in
 * it, scaled to the frame's aspect, leaving the bars beside it unpainted. attach() installs an
 * event filter on the display so the surface follows its size. setFrame() stores the image and
 * schedules a repaint.
 */
#include "VideoSurface.h"

#include <QEvent>
#include <QPainter>

VideoSurface::VideoSurface(QWidget* display)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Not opaque, so whatever lies outside the picture rectangle shows through.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    attach(display);
}

void VideoSurface::attach(QWidget* display)
{
    // Reattaching moves the filter from the old display to the new one; a null display hides the
    // surface.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    setParent(display);
    if (!display) {
        hide();
        return;
    }
    display->installEventFilter(this);
    setGeometry(display->rect());
    raise();
    show();
}

void VideoSurface::setFrame(QImage frame, double aspect)
{
    frame_ = std::move(frame);
    aspect_ = aspect;
    update();
}

QRect VideoSurface::pictureRect() const
{
    if (frame_.isNull() || width() <= 0 || height() <= 0)
        return {};
    // An aspect of zero or less falls back to the image's pixel ratio. Width fills first: a
    // 400×400 widget with aspect 16/9 gets 400×225 at y 87. When that is too tall, height fills
    // instead.
    const double aspect = aspect_ > 0 ? aspect_ : double(frame_.width()) / frame_.height();
    int w = width();
    int h = int(w / aspect + 0.5);
    if (h > height()) {
        h = height();
        w = int(h * aspect + 0.5);
    }
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

bool VideoSurface::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void VideoSurface::paintEvent(QPaintEvent*)
{
    const QRect target = pictureRect();
    if (target.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, frame_);
}
