#pragma once

#include "app/exceptions.h"

#include <QString>

// The message of the E that fn raises, or "" when it raises none. Any other
// exception passes through and fails the test.
template <class E = Exception, class F>
QString failure(F&& fn)
{
    try {
        fn();
    } catch (const E& e) {
        return e.message();
    }
    return {};
}
