#include "AccessibleControl.h"

#include "accessible_text.h"
#include "press_later.h"

#include <QWidget>

AccessibleControl::AccessibleControl(QWidget* control, QAccessible::Role role)
    : QAccessibleWidget(control, role)
{
}

QString AccessibleControl::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString given = widget()->accessibleName();
        return given.isEmpty() ? ownName() : given;
    }
    // Not the tooltip, as Qt would: here it is the name already.
    case QAccessible::Description: return AccessibleText::description(widget());
    default: return QAccessibleWidget::text(t);
    }
}

QStringList AccessibleControl::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (pressable() && widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void AccessibleControl::doAction(const QString& actionName)
{
    if (actionName != pressAction() || !pressable()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (widget()->isEnabled())
        pressLater(widget(), [this] { press(); });
}
