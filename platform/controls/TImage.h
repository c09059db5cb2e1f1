#pragma once

#include "graphics/TPicture.h"
#include "TControl.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

// A picture view. The picture is drawn at its natural size from the top-left
// corner and cut off at the control's bounds, unless Proportional shrinks a
// larger picture to fit (keeping its aspect ratio, never enlarging) or Center
// centres it (offsets rounded down). With no picture the control draws
// nothing at all, so whatever lies beneath shows through; it still takes the
// mouse. It takes no keyboard focus unless given a focus policy; with the
// focus, Enter or Space clicks it.
//
// A JPEG is decoded at its first draw. When that fails the failure is
// reported once, through Application, after the paint, and the control draws
// nothing until a picture is loaded again.
class TImage : public TControl<QWidget> {
public:
    explicit TImage(QWidget* parent = nullptr);

    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }

    bool Center() const { return center_; }
    void setCenter(bool value);
    bool Proportional() const { return proportional_; }
    void setProportional(bool value);
    // Sizes the control to its picture whenever a non-empty picture is set.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool value);

    // Where the picture lands, in the control's coordinates (may reach past
    // its bounds; drawing is cut there).
    QRect DestRect() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseMoveEvent OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pictureChanged();
    void adjustToPicture();
    void updateOpacity();
    // The parts of the picture, in its own pixels, that controls above this
    // one hide.
    QList<QRect> hiddenParts(const QRect& dest, QSize pictureSize) const;
    // The picture as it is drawn larger: the pixels along the edges of its
    // hidden parts taken from outside them, so smoothing mixes in only what
    // shows. The copy is kept while picture and hidden parts stay.
    const QImage& scaledSource(const QImage& image, const QRect& dest) const;

    TPicture picture_;
    bool center_ = false;
    bool proportional_ = false;
    bool autoSize_ = false;
    bool pressed_ = false;      // the left button went down here: a release inside clicks
    bool drawFailed_ = false;   // the current picture could not be decoded
    mutable QImage source_;
    mutable qint64 sourceKey_ = 0;
    mutable QList<QRect> sourceHidden_;
};
