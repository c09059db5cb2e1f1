#include "AccessibleTrackBar.h"

#include "controls/TTrackBar.h"

AccessibleTrackBar::AccessibleTrackBar(TTrackBar* bar)
    : AccessibleValueControl(bar, QAccessible::Slider)
{
}

TTrackBar* AccessibleTrackBar::bar() const
{
    return static_cast<TTrackBar*>(widget());
}

QVariant AccessibleTrackBar::currentValue() const { return bar()->Position(); }
QVariant AccessibleTrackBar::maximumValue() const { return bar()->Max(); }
QVariant AccessibleTrackBar::minimumValue() const { return bar()->Min(); }
QVariant AccessibleTrackBar::minimumStepSize() const { return bar()->LineSize(); }
QString AccessibleTrackBar::ownValueText() const { return QString::number(bar()->Position()); }
