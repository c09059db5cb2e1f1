#pragma once

#include "TControl.h"

#include <QImage>
#include <QPixmap>

// A button without keyboard focus, unless given a focus policy (then Enter or
// Space presses it). Flat, it paints nothing of its own but its glyph and
// caption: a thin raised edge while the mouse is over it and a thin sunken
// edge while it is pressed, so the ground beneath shows through. Not flat, it
// draws a raised button face. A click is a left press released inside.
class TSpeedButton : public TControl<QWidget> {
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    bool Flat() const { return flat_; }
    void setFlat(bool flat);

    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);

    // A strip of NumGlyphs images of equal width side by side: normal,
    // disabled, pressed. The colour of the bottom-left pixel is transparent.
    const QImage& Glyph() const { return glyph_; }
    // A strip whose width is 1 to 4 times its height sets NumGlyphs to that count.
    void setGlyph(const QImage& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    // Clamped to 1 .. 4.
    void setNumGlyphs(int count);

    // Fires OnClick as a click by the user would, without the dispatch boundary.
    void Click();
    // Drawn pressed now: a left press held inside, or Space held with the focus.
    bool isPressed() const { return (tracking_ && mouseInside_) || keyHeld_; }

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void rebuildImages();
    QPixmap currentImage(bool down) const;

    bool flat_ = false;
    QString caption_;
    QImage glyph_;
    int numGlyphs_ = 1;
    QList<QPixmap> images_;
    bool tracking_ = false;   // a left press is held
    bool mouseInside_ = false;
    bool keyHeld_ = false;    // Space is held down with the focus here
};
