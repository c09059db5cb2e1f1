#pragma once

#include "bidi.h"
#include "vcl.h"

#include <QCursor>
#include <QEvent>
#include <QString>
#include <QWidget>

// What every visible control shares: bounds, visibility, cursor, hint,
// reading order, alignment in its parent and stacking.

// Cursors by the platform's names.
constexpr Qt::CursorShape crDefault = Qt::ArrowCursor;
constexpr Qt::CursorShape crArrow = Qt::ArrowCursor;
constexpr Qt::CursorShape crHandPoint = Qt::PointingHandCursor;
constexpr Qt::CursorShape crDrag = Qt::DragMoveCursor;

// The face colour of buttons and dialogs in the Windows default scheme.
constexpr TColor clBtnFace = 0xF0F0F0;

// alClient: the control fills its parent's client area and follows its resizes.
enum TAlign { alNone, alClient };

namespace Align {
void setClient(QWidget* widget, bool client);
bool isClient(const QWidget* widget);
// Gives every client-aligned child of the parent the parent's size, and so on
// down. Qt tells a widget of its resize only once it is shown; a control
// resized by its own setters passes the size on at once.
void realign(QWidget* parent);
}

// Tooltips. A control shows its hint only when ShowHint is on; the hint appears
// once the mouse has rested on the control and hides after a while, in the
// system's tooltip colours. Only the part before a '|' is shown.
namespace Hints {
constexpr int kWakeUpDelayMs = 500;
constexpr int kDisplayMs = 2500;
// Sets the rest delay for the whole application (once; later calls do nothing).
// Controls call it when they first get a hint to show.
void install();
// Makes the widget's tooltip follow its Hint and ShowHint.
void apply(QWidget* widget, const QString& hint, bool showHint);
}

template <class Base>
class TControl : public Base {
public:
    explicit TControl(QWidget* parent = nullptr)
        : Base(parent)
    {
    }

    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void setLeft(int left) { this->move(left, this->y()); }
    void setTop(int top) { this->move(this->x(), top); }
    void setWidth(int width) { setBounds(this->x(), this->y(), width, this->height()); }
    void setHeight(int height) { setBounds(this->x(), this->y(), this->width(), height); }
    void setBounds(int left, int top, int width, int height)
    {
        this->setGeometry(left, top, width, height);
        Align::realign(this);
    }

    // The control's own flag, also while a parent is hidden.
    bool Visible() const { return !this->isHidden(); }
    bool Enabled() const { return !this->testAttribute(Qt::WA_Disabled); }
    Qt::CursorShape Cursor() const { return this->cursor().shape(); }

    const QString& Hint() const { return hint_; }
    void setHint(const QString& hint)
    {
        hint_ = hint;
        Hints::apply(this, hint_, showHint_);
    }
    bool ShowHint() const { return showHint_; }
    void setShowHint(bool showHint)
    {
        showHint_ = showHint;
        Hints::apply(this, hint_, showHint_);
    }

    TBiDiMode BiDiMode() const { return bidiModeOf(this); }
    void setBiDiMode(TBiDiMode mode)
    {
        setBiDiModeOf(this, mode);
        this->update();
    }

    TAlign Align() const { return align_; }
    void setAlign(TAlign align)
    {
        if (align == align_)
            return;
        align_ = align;
        Align::setClient(this, align_ == alClient);
        if (QWidget* parent = this->parentWidget()) {
            parent->removeEventFilter(this);
            if (align_ == alClient) {
                parent->installEventFilter(this);
                this->setGeometry(parent->rect());
                Align::realign(this);
            }
        }
    }

    void BringToFront() { this->raise(); }
    void SendToBack() { this->lower(); }

protected:
    bool event(QEvent* event) override
    {
        // A control without a hint to show answers the tooltip request itself,
        // so it never falls through to a parent's tooltip.
        if (event->type() == QEvent::ToolTip && this->toolTip().isEmpty()) {
            event->accept();
            return true;
        }
        return Base::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (align_ == alClient && watched == this->parentWidget() && event->type() == QEvent::Resize)
            this->setGeometry(this->parentWidget()->rect());
        return Base::eventFilter(watched, event);
    }

private:
    QString hint_;
    bool showHint_ = false;
    TAlign align_ = alNone;
};
