#pragma once

#include "TControl.h"

#include <QLineEdit>

// A one-line text box. Under a right-to-left BiDiMode in a right-to-left
// system its text is right-aligned and read from the right.
class TEdit : public TControl<QLineEdit> {
public:
    explicit TEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    // Hides QLineEdit::setText: a program's write fires OnChange directly.
    void setText(const QString& text);

    using TControl<QLineEdit>::Color;
    using TControl<QLineEdit>::setColor;
    // Without the 3-D look the box has a flat one-pixel frame.
    using TControl<QLineEdit>::Ctl3D;
    using TControl<QLineEdit>::setCtl3D;

    // Fires exactly when the text changes, whoever changes it: through the
    // dispatch boundary when the user edits (typing, pasting, undo), directly
    // when the program sets Text.
    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void Ctl3DChanged() override;
    // Room kept free of text inside the frame; a box that draws more inside
    // it (a spin box's buttons) adds its own.
    virtual QMargins innerMargins() const;

private:
    void textChangedByAnyone(const QString& text);

    QString lastText_;  // the text OnChange last told of
};
