#include "TEdit.h"

#include "frames.h"

#include <QPainter>

TEdit::TEdit(QWidget* parent)
    : TControl<QLineEdit>(parent)
{
    setColor(clWhite);
    setColorRole(QPalette::Base);
    connect(this, &QLineEdit::textChanged, this, &TEdit::textChangedByAnyone);
}

void TEdit::setText(const QString& newText)
{
    if (newText == text())
        return;
    // textChanged comes back synchronously; lastText_ tells it this write is
    // the program's, so the event fires here, outside the dispatcher.
    lastText_ = newText;
    QLineEdit::setText(newText);
    fire(OnChange);
}

void TEdit::textChangedByAnyone(const QString& newText)
{
    if (newText == lastText_)
        return;
    lastText_ = newText;
    dispatchEvent(OnChange);
}

QMargins TEdit::innerMargins() const
{
    // Room for the flat frame drawn over the text area.
    return Ctl3D() ? QMargins() : QMargins(1, 1, 1, 1);
}

void TEdit::Ctl3DChanged()
{
    setFrame(Ctl3D());
    setTextMargins(innerMargins());
}

void TEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (Ctl3D())
        return;
    QPainter painter(this);
    Frames::outline(painter, rect(), toQColor(clWindowFrame));
}
