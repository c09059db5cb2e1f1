#include "TransitionOverlay.h"

#include "TTransitionEffect.h"

#include <QPainter>

TransitionOverlay::TransitionOverlay(QWidget* parent, const QRect& rect, const TTransitionEffect& effect,
                                     QPixmap oldLook, QPixmap newLook)
    : QWidget(parent)
    , effect_(effect)
    , oldLook_(std::move(oldLook))
    , newLook_(std::move(newLook))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Input never reaches it while it runs; outside a run it does not exist.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(rect);
}

void TransitionOverlay::showFrame(qreal progress)
{
    if (progress <= progress_)
        return;
    const QRegion dirty = effect_.changed(progress_, progress);
    progress_ = progress;
    if (!dirty.isEmpty())
        repaint(dirty);
}

void TransitionOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    effect_.paintFrame(painter, oldLook_, newLook_, progress_);
}
