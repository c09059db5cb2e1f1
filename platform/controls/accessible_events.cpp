#include "accessible_events.h"

#include <QAccessible>
#include <QVariant>

namespace AccessibleEvents {

void valueChanged(QObject* control, const QVariant& value)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(control, value);
    QAccessible::updateAccessibility(&event);
}

void nameChanged(QObject* control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void descriptionChanged(QObject* control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(control, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void rowsReplaced(QObject* control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(control, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void currentRowMoved(QObject* control, int child, bool focused)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent selection(control, QAccessible::Selection);
    selection.setChild(child);
    QAccessible::updateAccessibility(&selection);
    if (!focused)
        return;
    QAccessibleEvent focus(control, QAccessible::Focus);
    focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
}

}
