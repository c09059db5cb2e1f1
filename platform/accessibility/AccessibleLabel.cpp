#include "AccessibleLabel.h"

#include "controls/TLabel.h"

AccessibleLabel::AccessibleLabel(TLabel* label)
    : AccessibleControl(label, QAccessible::StaticText)
{
}

QString AccessibleLabel::ownName() const
{
    const auto* label = static_cast<const TLabel*>(widget());
    if (!label->ShowAccelChar())
        return label->Caption();
    QString shown;
    const QString& caption = label->Caption();
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}
