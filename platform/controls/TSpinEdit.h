#pragma once

#include "TEdit.h"

#include <QTimer>

// A number box: an edit box (its Text, Color, Ctl3D and OnChange) with two
// arrow buttons inside its right edge. The number is the text read as a
// whole number (MinValue when it is not one); setting it clamps, then writes
// the text only if it differs. Typed or pasted text is taken as it stands; it
// is clamped only when the box loses the focus.
class TSpinEdit : public TEdit {
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return minValue_; }
    void setMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    // Leaves the current number alone, even outside the new range.
    void setMaxValue(int value) { maxValue_ = value; }
    int Increment() const { return increment_; }
    void setIncrement(int value) { increment_ = value; }

    int Value() const;
    // Clamped to MinValue..MaxValue unless the two are equal.
    void setValue(int value);

    // The two arrow buttons, upper and lower half of one strip at the right.
    QRect upButtonRect() const;
    QRect downButtonRect() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QMargins innerMargins() const override;

private:
    int clamped(int value) const;
    // A step by the user (arrow button or key), fired through the dispatcher.
    void userStep(int delta);

    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
    int heldStep_ = 0;  // +1 or -1 while an arrow button is held
    QPoint heldAt_;     // where the pointer is while it is held
    QTimer repeat_;
};
