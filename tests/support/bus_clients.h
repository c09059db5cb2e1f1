#pragma once

#include "event_wait.h"

#include <QProcess>
#include <QString>
#include <QStringList>

// The desktop's own clients of a session bus, run to their end while the
// test's event loop goes on serving the bus.
namespace BusClients {

// The client's output, trimmed; "<no answer>" when it did not end, or
// "<failed> " and its error when it failed.
inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }, 30'000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("<no answer>");
    }
    const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("<failed> ") + QString::fromUtf8(process.readAllStandardError()).trimmed();
    return out;
}

// playerctl asked about the viewer's player.
inline QString playerctl(const QStringList& arguments)
{
    return run(QStringLiteral("playerctl"), QStringList{QStringLiteral("-p"), QStringLiteral("kestrav")} + arguments);
}

}
