#include "bidi.h"

#include <QLocale>

namespace {
std::optional<bool>& forcedDirection()
{
    static std::optional<bool> forced;
    return forced;
}
}

bool systemIsRightToLeft()
{
    if (forcedDirection())
        return *forcedDirection();
    return QLocale::system().textDirection() == Qt::RightToLeft;
}

void setSystemIsRightToLeftForTesting(std::optional<bool> rightToLeft)
{
    forcedDirection() = rightToLeft;
}
