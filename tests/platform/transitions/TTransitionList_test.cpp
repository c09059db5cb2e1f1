#include "transitions/TDiagonalTransition.h"
#include "transitions/TTransitionList.h"

#include <QPointer>
#include <gtest/gtest.h>

TEST(TransitionList, HoldsItsTransitionsInCreationOrderAndDestroysThem)
{
    auto* list = new TTransitionList;
    auto* first = new TDiagonalTransition(list);
    auto* second = new TDiagonalTransition(list);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Transitions(0), first);
    EXPECT_EQ(list->Transitions(1), second);
    EXPECT_EQ(list->Transitions(2), nullptr);
    EXPECT_EQ(list->Transitions(-1), nullptr);

    delete first;
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Transitions(0), second);

    QPointer<TDiagonalTransition> held = second;
    delete list;
    EXPECT_TRUE(held.isNull());
}
