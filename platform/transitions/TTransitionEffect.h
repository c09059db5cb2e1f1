#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

class QElapsedTimer;
class QPainter;
class TTransitionList;

// A change of a rectangle of a control animated from its old look to its new
// one. Prepare captures the old look; the caller then changes what lies under
// the rectangle and calls Execute, which captures the new look and plays the
// change over Milliseconds on an overlay above the rectangle, returning when
// it is over. A change that failed is dropped with UnPrepare:
//
//   transition->Prepare(panel, image->geometry());
//   try {
//       image->Picture().LoadFromFile(name);
//   } catch (...) {
//       transition->UnPrepare();
//       throw;
//   }
//   transition->Execute();
//
// The run is synchronous, in a local event loop that holds back mouse and key
// input: it waits in the queue and is handled after the run, in its order.
// Timers, paints and other queued work go on meanwhile.
//
// Subclasses say what a frame looks like: which variant a run plays, how a
// frame at a given progress is painted and where two frames differ.
class TTransitionEffect : public QObject {
    Q_OBJECT
public:
    explicit TTransitionEffect(TTransitionList* list = nullptr);
    // A transition destroyed during its run (a timer's work may do it) takes
    // its overlay with it, and the run ends.
    ~TTransitionEffect() override;

    int Milliseconds() const { return milliseconds_; }
    // Negative values count as 0: a run of 0 ms shows the new look at once.
    void setMilliseconds(int ms);

    // Captures the present look of rect (in the parent's client coordinates,
    // cut to its client area). Nothing is prepared for a hidden parent or an
    // empty rectangle: Execute then does nothing.
    void Prepare(QWidget* parent, const QRect& rect);
    // Plays the prepared change and returns when it is over. Without a
    // preparation, or while this transition is already running, it returns at
    // once and leaves the parent to show its content.
    void Execute();
    // Drops the preparation without painting anything.
    void UnPrepare();

    bool Prepared() const { return !oldLook_.isNull(); }
    bool Executing() const { return executing_; }

    // How often a run shows a new frame: 100 frames in half a second.
    static constexpr int kFramePeriodMs = 5;

protected:
    friend class TransitionOverlay;

    // Called before the first frame of a run over a rectangle of this size:
    // picks the run's variant.
    virtual void startRun(const QSize& size) = 0;
    // Paints the frame at progress (0: the old look, 1: the new look) in the
    // rectangle's coordinates. The painter is already clipped to what needs
    // painting.
    virtual void paintFrame(QPainter& painter, const QPixmap& oldLook, const QPixmap& newLook, qreal progress) const = 0;
    // Where the frame at to differs from the frame at from (from <= to).
    virtual QRegion changed(qreal from, qreal to) const = 0;

private:
    void play(const QElapsedTimer& clock, QWidget* parent, const QRect& rect, const QPixmap& oldLook,
              const QPixmap& newLook);

    int milliseconds_ = 500;
    bool executing_ = false;
    QPointer<QWidget> parent_;
    QRect rect_;
    QPixmap oldLook_;
    QPointer<QWidget> overlay_;
};
