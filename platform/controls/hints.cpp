#include "hints.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {
// Only the tooltip rest delay differs from the platform style; the display
// time is set on each widget (setToolTipDuration).
class HintTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return Hints::kWakeUpDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
}

void Hints::install()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (dynamic_cast<HintTimingStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new HintTimingStyle(QStyleFactory::create(QApplication::style()->name())));
}

void Hints::apply(QWidget* widget, const QString& hint, bool showHint)
{
    const QString shown = showHint ? hint.section(u'|', 0, 0) : QString();
    widget->setToolTip(shown);
    widget->setToolTipDuration(kDisplayMs);
    if (!shown.isEmpty())
        install();
}
