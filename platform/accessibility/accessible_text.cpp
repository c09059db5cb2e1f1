#include "accessible_text.h"

#include <QHash>
#include <QWidget>

namespace {
using Texts = QHash<const QWidget*, std::function<QString()>>;

Texts& describers()
{
    static Texts all;
    return all;
}

Texts& valueTexts()
{
    static Texts all;
    return all;
}

void keep(Texts& texts, QWidget* control, std::function<QString()> text)
{
    if (!texts.contains(control))
        QObject::connect(control, &QObject::destroyed, [&texts, control] { texts.remove(control); });
    texts.insert(control, std::move(text));
}
}

namespace AccessibleText {

void setDescription(QWidget* control, std::function<QString()> describe)
{
    keep(describers(), control, std::move(describe));
}

QString description(const QWidget* control)
{
    const auto found = describers().constFind(control);
    return found != describers().cend() ? (*found)() : control->accessibleDescription();
}

}

namespace AccessibleText {

void setValueText(QWidget* control, std::function<QString()> text)
{
    keep(valueTexts(), control, std::move(text));
}

QString valueText(const QWidget* control)
{
    const auto found = valueTexts().constFind(control);
    return found != valueTexts().cend() ? (*found)() : QString();
}

bool hasValueText(const QWidget* control)
{
    return valueTexts().contains(control);
}

}
