#include "MprisRootAdaptor.h"

#include "MprisService.h"

MprisRootAdaptor::MprisRootAdaptor(QObject* exported, MprisService& service)
    : QDBusAbstractAdaptor(exported)
    , service_(service)
{
}

QString MprisRootAdaptor::identity() const { return service_.identity(); }
QString MprisRootAdaptor::desktopEntry() const { return service_.desktopEntry(); }
