#include "event_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace {

// KESTRUN_TEST_TIME_FACTOR stretches every wait for a condition: an
// instrumented build (scripts/test.sh --sanitize) runs several times slower.
int timeFactor()
{
    static const int factor = std::max(1, qEnvironmentVariableIntValue("KESTRUN_TEST_TIME_FACTOR"));
    return factor;
}

bool waitFor(const std::function<bool()>& pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    return waitFor(pred, timeoutMs * timeFactor());
}

void pump(int ms)
{
    waitFor([] { return false; }, ms);
}
