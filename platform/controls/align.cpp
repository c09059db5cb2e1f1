#include "align.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kAlignClientProperty = "kestrunAlignClient";
}

void Align::setClient(QWidget* widget, bool client)
{
    widget->setProperty(kAlignClientProperty, client);
}

bool Align::isClient(const QWidget* widget)
{
    return widget->property(kAlignClientProperty).toBool();
}

void Align::realign(QWidget* parent)
{
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && isClient(child)) {
            child->setGeometry(parent->rect());
            realign(child);
        }
    }
}
