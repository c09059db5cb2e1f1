#include "accessible_text.h"

#include <QHash>
#include <QWidget>

namespace {
QHash<const QWidget*, std::function<QString()>>& describers()
{
    static QHash<const QWidget*, std::function<QString()>> all;
    return all;
}
}

namespace AccessibleText {

void setDescription(QWidget* control, std::function<QString()> describe)
{
    if (!describers().contains(control))
        QObject::connect(control, &QObject::destroyed, [control] { describers().remove(control); });
    describers().insert(control, std::move(describe));
}

QString description(const QWidget* control)
{
    const auto found = describers().constFind(control);
    return found != describers().cend() ? (*found)() : control->accessibleDescription();
}

}
