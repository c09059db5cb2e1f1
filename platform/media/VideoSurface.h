#pragma once

#include <QImage>
#include <QWidget>

// The widget a media device draws its video frames on. It covers its parent
// (the display the player was given) and paints the latest frame scaled to
// fit, centred, keeping the frame's display aspect ratio; the parent's own
// background shows around it. Mouse events pass through to the parent.
class VideoSurface : public QWidget {
public:
    explicit VideoSurface(QWidget* display);

    // Moves the surface into another display (nullptr: hides it).
    void attach(QWidget* display);
    // aspect: width over height as the frame is meant to be seen.
    void setFrame(QImage frame, double aspect);
    const QImage& frame() const { return frame_; }
    // Where the frame is drawn in this widget's coordinates.
    QRect pictureRect() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
    double aspect_ = 0;
};
