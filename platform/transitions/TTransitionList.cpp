#include "TTransitionList.h"

#include "TTransitionEffect.h"

TTransitionList::TTransitionList(QObject* owner)
    : QObject(owner)
{
}

int TTransitionList::Count() const
{
    return int(findChildren<TTransitionEffect*>(Qt::FindDirectChildrenOnly).size());
}

TTransitionEffect* TTransitionList::Transitions(int index) const
{
    const auto all = findChildren<TTransitionEffect*>(Qt::FindDirectChildrenOnly);
    return index >= 0 && index < all.size() ? all[index] : nullptr;
}
