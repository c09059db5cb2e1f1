#include "bidi_mode.h"

#include <QLocale>

namespace BiDi {

namespace {
std::function<bool()>& probe()
{
    static std::function<bool()> p;
    return p;
}
}

bool systemIsRightToLeft()
{
    if (probe())
        return probe()();
    return QLocale::system().textDirection() == Qt::RightToLeft;
}

void setSystemProbe(std::function<bool()> p)
{
    probe() = std::move(p);
}

Qt::LayoutDirection layoutDirection(TBiDiMode mode)
{
    return mode != bdLeftToRight && systemIsRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

}
