#include "AccessibleContainer.h"

#include "controls/FocusRing.h"

#include <QWidget>

AccessibleContainer::AccessibleContainer(QWidget* container, QAccessible::Role role)
    : AccessibleControl(container, role)
{
}

// Hidden by its own flag, whether or not the window is on screen yet.
QList<QWidget*> AccessibleContainer::shownChildren() const
{
    QList<QWidget*> shown;
    for (QObject* object : widget()->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && !child->isHidden() && !qobject_cast<FocusRing*>(child))
            shown.append(child);
    }
    return shown;
}

int AccessibleContainer::childCount() const
{
    return int(shownChildren().size());
}

QAccessibleInterface* AccessibleContainer::child(int index) const
{
    const QList<QWidget*> shown = shownChildren();
    if (index < 0 || index >= shown.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(shown[index]);
}

int AccessibleContainer::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object())
        return -1;
    return int(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
}
