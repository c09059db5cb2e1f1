#include "event_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace {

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

int scaledMs(int ms)
{
    return ms * timeFactor();
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    return waitFor(pred, scaledMs(timeoutMs));
}

bool blockUntil(const std::function<bool()>& pred, int timeoutMs)
{
    QDeadlineTimer deadline(scaledMs(timeoutMs));
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

void pump(int ms)
{
    waitFor([] { return false; }, scaledMs(ms));
}
