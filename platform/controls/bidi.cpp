#include "bidi.h"

#include <QLocale>
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kBiDiModeProperty = "kestrunBiDiMode";

std::optional<bool>& rightToLeftOverride()
{
    static std::optional<bool> value;
    return value;
}
}

bool systemIsRightToLeft()
{
    if (rightToLeftOverride())
        return *rightToLeftOverride();
    return QLocale::system().textDirection() == Qt::RightToLeft;
}

void setSystemRightToLeftOverride(std::optional<bool> rightToLeft)
{
    rightToLeftOverride() = rightToLeft;
}

TBiDiMode bidiModeOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant mode = w->property(kBiDiModeProperty);
        if (mode.isValid())
            return static_cast<TBiDiMode>(mode.toInt());
    }
    return bdLeftToRight;
}

void setBiDiModeOf(QWidget* widget, TBiDiMode mode)
{
    widget->setProperty(kBiDiModeProperty, int(mode));
    const bool mirrored = mode != bdLeftToRight && mode != bdRightToLeftReadingOnly && systemIsRightToLeft();
    widget->setLayoutDirection(mirrored ? Qt::RightToLeft : Qt::LeftToRight);
}

bool declaresBiDiMode(const QWidget* widget)
{
    return widget->property(kBiDiModeProperty).isValid();
}

void clearBiDiModeOf(QWidget* widget)
{
    widget->setProperty(kBiDiModeProperty, QVariant());
    widget->unsetLayoutDirection();
}

bool useRightToLeftAlignment(const QWidget* widget)
{
    return bidiModeOf(widget) == bdRightToLeft && systemIsRightToLeft();
}

bool useRightToLeftReading(const QWidget* widget)
{
    return bidiModeOf(widget) != bdLeftToRight && systemIsRightToLeft();
}
