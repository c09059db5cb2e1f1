#pragma once

#include <QAccessibleWidget>

// What every control's accessible interface shares: the name the page gave
// (accessibleName) or else the control's own (its hint, its caption), the
// description from AccessibleText, and for a control that can be pressed the
// "press" action, which does what a click does. The press has no key binding
// of its own: Enter and Space press every button, and a screen reader that
// reads key bindings aloud would say them after each one.
class AccessibleControl : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* control, QAccessible::Role role);

    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    // The name the control carries itself, when the page gave none (Qt's:
    // a window's title).
    virtual QString ownName() const { return QAccessibleWidget::text(QAccessible::Name); }
    // Whether the control is pressed as a button is, and the press (what a
    // click runs, without the dispatch boundary: pressLater adds it).
    virtual bool pressable() const { return false; }
    virtual void press() {}
};
