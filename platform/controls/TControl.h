#pragma once

#include "align.h"
#include "app/Application.h"
#include "bidi.h"
#include "colors.h"
#include "events.h"
#include "hints.h"

#include <QCursor>
#include <QEvent>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <optional>

// Cursors by the platform's names.
constexpr Qt::CursorShape crDefault = Qt::ArrowCursor;
constexpr Qt::CursorShape crArrow = Qt::ArrowCursor;
constexpr Qt::CursorShape crHandPoint = Qt::PointingHandCursor;
constexpr Qt::CursorShape crDrag = Qt::DragMoveCursor;

// A graphic control (an image, a label, a shape, a speed button, a gauge) is
// drawn on its parent's surface and so lies beneath every windowed sibling,
// however the two were created; a windowed control (a panel, an edit box, a
// track bar...) has a window of its own. Widgets that are no control of ours
// (a video surface, an overlay) count as windowed.
inline bool isGraphicControl(const QWidget* widget)
{
    return widget->property("graphicControl").toBool();
}

// What every visible control shares, written once: bounds, visibility,
// cursor, hint, reading order, alignment in its parent, stacking, colour and
// 3-D look, repainting on a real change, and the dispatch boundary. Base is
// the Qt widget the control is drawn with (QWidget, QLineEdit, ...).
//
// Color and Ctl3D are kept here but protected: a control that has them makes
// them public (using TControl<Base>::Color), as the platform's controls
// publish only the properties they have.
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
    // A control that sizes itself (an auto-sized label) adjusts after.
    virtual void setBounds(int left, int top, int width, int height)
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
    // A control that lays itself out by its reading order adjusts after.
    virtual void setBiDiMode(TBiDiMode mode)
    {
        setBiDiModeOf(this, mode);
        Invalidate();
    }
    // Whether the control follows its parent's reading order: until it sets
    // its own, or again once this is set.
    bool ParentBiDiMode() const { return !declaresBiDiMode(this); }
    void setParentBiDiMode(bool follow)
    {
        if (follow == ParentBiDiMode())
            return;
        if (follow)
            clearBiDiModeOf(this);
        else
            setBiDiModeOf(this, bidiModeOf(this));
        Invalidate();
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
    // A windowed control goes below all its windowed siblings, and stays
    // above the graphic ones; a graphic control goes below all its siblings.
    void SendToBack()
    {
        QWidget* parent = this->parentWidget();
        if (!parent || isGraphicControl(this)) {
            this->lower();
            return;
        }
        // A parent's children are listed from the bottom of the stack up.
        for (QObject* child : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(child);
            if (!sibling || sibling->isWindow() || isGraphicControl(sibling))
                continue;
            if (sibling != this)
                this->stackUnder(sibling);
            return;
        }
    }

    // Asks for a repaint of what the control shows.
    virtual void Invalidate() { this->update(); }

protected:
    // Called by the constructor of a control drawn on its parent's surface.
    void setGraphicControl() { this->setProperty("graphicControl", true); }

    TColor Color() const { return color_; }
    void setColor(TColor color)
    {
        if (changeProperty(color_, color)) {
            applyColor();
            ColorChanged();
        }
    }
    // A control that paints its colour in more than one place says so here.
    virtual void ColorChanged() {}
    // The palette role through which Qt paints Color by itself: Window for a
    // container's ground, Base for a text field. A control that paints its
    // own ground names none and reads Color() as it paints.
    void setColorRole(QPalette::ColorRole role)
    {
        colorRole_ = role;
        applyColor();
    }

    // Without the 3-D look a control has a flat one-pixel border (its own
    // Ctl3DChanged says what else it draws differently).
    bool Ctl3D() const { return ctl3D_; }
    void setCtl3D(bool ctl3D)
    {
        if (changeProperty(ctl3D_, ctl3D))
            Ctl3DChanged();
    }
    virtual void Ctl3DChanged() {}

    // A property set to the value it has changes nothing; a new value is
    // stored and the control repaints. Whether it changed.
    template <class T>
    bool changeProperty(T& field, const T& value)
    {
        if (field == value)
            return false;
        field = value;
        Invalidate();
        return true;
    }

    // The dispatch boundary. An event that a program's set causes runs its
    // handler directly (fire), so a failure goes back to whoever set the
    // property. An event that Qt hands us for the user's action runs it
    // through Application::dispatch (dispatchEvent), which shows a failure
    // and goes on. The handler may end the control: nothing follows it.
    template <class Handler, class... Args>
    void fire(const Handler& handler, Args... args)
    {
        if (handler)
            handler(this, args...);
    }
    template <class Handler, class... Args>
    void dispatchEvent(const Handler& handler, Args... args)
    {
        Application::dispatch([&] { fire(handler, args...); });
    }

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
    void applyColor()
    {
        if (colorRole_)
            setPaletteColor(*this, *colorRole_, color_);
    }

    QString hint_;
    bool showHint_ = false;
    TAlign align_ = alNone;
    TColor color_ = clBtnFace;
    std::optional<QPalette::ColorRole> colorRole_;
    bool ctl3D_ = true;
};
