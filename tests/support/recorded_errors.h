#pragma once

#include <QString>
#include <QStringList>

// Replaces the modal error box: every message the program would show is
// recorded here for the test to read.
class RecordedErrors {
public:
    static void install();
    static QStringList& messages();
    static void clear() { messages().clear(); }
    // Returns the recorded messages and clears them.
    static QStringList take();
};
