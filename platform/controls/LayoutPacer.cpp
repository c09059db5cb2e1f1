#include "LayoutPacer.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimerEvent>

LayoutPacer::LayoutPacer(QObject* parent)
    : QObject(parent)
{
}

void LayoutPacer::pace(QTextDocument* document)
{
    stop();
    document_ = document;
    layout_ = document->documentLayout();
    position_ = 0;
    layout_->installEventFilter(this);
    slices_.start(0, this);
}

void LayoutPacer::stop()
{
    slices_.stop();
    if (layout_)
        layout_->removeEventFilter(this);
    layout_ = nullptr;
    document_ = nullptr;
}

bool LayoutPacer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != layout_ || event->type() != QEvent::Timer)
        return false;
    // The layout has two timers: the lazy step's, every 10 ms, and a
    // zero-interval one that tells the view the document's new size. Only the
    // step is taken over.
    const int id = static_cast<QTimerEvent*>(event)->timerId();
    for (const QAbstractEventDispatcher::TimerInfo& timer : QAbstractEventDispatcher::instance()->registeredTimers(watched))
        if (timer.timerId == id)
            return timer.interval > 0;
    return false;
}

void LayoutPacer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != slices_.timerId())
        return QObject::timerEvent(event);
    if (!document_ || !layout_ || document_->documentLayout() != layout_) {
        stop();
        return;
    }
    // Asking where a block lies lays the document out up to that block.
    position_ += kSliceCharacters;
    const QTextBlock block = document_->findBlock(position_);
    layout_->blockBoundingRect(block.isValid() ? block : document_->lastBlock());
    if (!block.isValid())
        stop();
}
