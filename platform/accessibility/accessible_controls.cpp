#include "accessible_controls.h"

#include "AccessibleContainer.h"
#include "AccessibleGauge.h"
#include "AccessibleImage.h"
#include "AccessibleLabel.h"
#include "AccessibleSpeedButton.h"
#include "AccessibleSpinEdit.h"
#include "AccessibleTrackBar.h"
#include "AccessibleValueList.h"
#include "controls/TGauge.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TNotebook.h"
#include "controls/TPanel.h"
#include "controls/TSpeedButton.h"
#include "controls/TSpinEdit.h"
#include "controls/TTrackBar.h"
#include "controls/TValueListEditor.h"

namespace {

// Our controls carry no meta-object of their own, so Qt asks with the class
// name of the Qt widget beneath; the object tells what it is.
QAccessibleInterface* controlInterface(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* button = dynamic_cast<TSpeedButton*>(widget))
        return new AccessibleSpeedButton(button);
    if (auto* image = dynamic_cast<TImage*>(widget))
        return new AccessibleImage(image);
    if (auto* label = dynamic_cast<TLabel*>(widget))
        return new AccessibleLabel(label);
    if (auto* bar = dynamic_cast<TTrackBar*>(widget))
        return new AccessibleTrackBar(bar);
    if (auto* gauge = dynamic_cast<TGauge*>(widget))
        return new AccessibleGauge(gauge);
    if (auto* box = dynamic_cast<TSpinEdit*>(widget))
        return new AccessibleSpinEdit(box);
    if (auto* grid = dynamic_cast<TValueListEditor*>(widget))
        return new AccessibleValueList(grid);
    if (dynamic_cast<TNotebook*>(widget) || dynamic_cast<TPanel*>(widget))
        return new AccessibleContainer(widget, QAccessible::Client);
    // A page of a notebook: a panel a screen reader names as it enters it.
    if (dynamic_cast<TNotebook*>(widget->parentWidget()))
        return new AccessibleContainer(widget, QAccessible::Pane);
    // The programs' own windows are plain widgets (an error box is not).
    if (widget->isWindow() && className == QLatin1String("QWidget"))
        return new AccessibleContainer(widget, QAccessible::Window);
    return nullptr;
}

}

namespace AccessibleControls {

void install()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    QAccessible::installFactory(controlInterface);
}

}
