#include "TEdit.h"

#include "app/Application.h"

#include <QPainter>
#include <QPalette>

TEdit::TEdit(QWidget* parent)
    : TControl<QLineEdit>(parent)
{
    setPaletteColor(*this, QPalette::Base, color_);
    // textEdited comes only from the user (typing, pasting, undo), never from setText.
    QObject::connect(this, &QLineEdit::textEdited, this, [this] {
        Application::dispatch([this] {
            if (OnChange)
                OnChange(this);
        });
    });
}

void TEdit::setText(const QString& text)
{
    if (text == this->text())
        return;
    QLineEdit::setText(text);
    if (OnChange)
        OnChange(this);
}

void TEdit::setColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    setPaletteColor(*this, QPalette::Base, color_);
}

void TEdit::setCtl3D(bool ctl3D)
{
    if (ctl3D == ctl3D_)
        return;
    ctl3D_ = ctl3D;
    setFrame(ctl3D_);
    // Leave room for the flat frame drawn over the text area.
    setTextMargins(ctl3D_ ? QMargins() : QMargins(1, 1, 1, 1));
    update();
}

void TEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (ctl3D_)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
