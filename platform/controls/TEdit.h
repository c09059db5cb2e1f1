#pragma once

#include "TControl.h"

#include <QLineEdit>

// A one-line text box. Under a right-to-left BiDiMode in a right-to-left
// system its text is right-aligned and read from the right.
class TEdit : public TControl<QLineEdit> {
public:
    explicit TEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    // Fires OnChange directly when the text changes.
    void setText(const QString& text);

    TColor Color() const { return color_; }
    void setColor(TColor color);
    // Without 3-D look the box has a flat one-pixel frame.
    bool Ctl3D() const { return ctl3D_; }
    void setCtl3D(bool ctl3D);

    // Fires on every change of the text: through the dispatch boundary when
    // the user edits, directly when the program sets Text.
    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = clWhite;
    bool ctl3D_ = true;
};
