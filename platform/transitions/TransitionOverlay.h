#pragma once

#include <QPixmap>
#include <QWidget>

class TTransitionEffect;

// The child widget a running transition paints its frames on. It lies over
// the rectangle, above its siblings, and is opaque, so the parent beneath it
// is not painted while it runs.
class TransitionOverlay : public QWidget {
    Q_OBJECT
public:
    TransitionOverlay(QWidget* parent, const QRect& rect, const TTransitionEffect& effect, QPixmap oldLook,
                      QPixmap newLook);

    qreal Progress() const { return progress_; }
    // Puts the frame at progress on screen at once, repainting only where it
    // differs from the frame on show.
    void showFrame(qreal progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TTransitionEffect& effect_;
    const QPixmap oldLook_;
    const QPixmap newLook_;
    qreal progress_ = 0;
};
