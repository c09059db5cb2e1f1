#pragma once

#include <QObject>

class TTransitionEffect;

// The form's non-visual holder of its transitions. A transition created with
// the list as its owner belongs to it and is destroyed with it.
class TTransitionList : public QObject {
    Q_OBJECT
public:
    explicit TTransitionList(QObject* owner = nullptr);

    int Count() const;
    // The transitions in the order they were created; nullptr past the end.
    TTransitionEffect* Transitions(int index) const;
};
