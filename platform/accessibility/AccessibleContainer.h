#pragma once

#include "AccessibleControl.h"

#include <QList>

// A window, a page area, a page or a panel. Its children are the controls
// on show in it: a hidden control (a page not shown, a hidden edit box, the
// clip panel in picture mode) and the focus ring are left out of the tree, so
// a screen reader walks only what a sighted user can see.
class AccessibleContainer : public AccessibleControl {
public:
    AccessibleContainer(QWidget* container, QAccessible::Role role);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QWidget*> shownChildren() const;
};
