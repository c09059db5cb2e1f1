#pragma once

#include "support/scoped.h"

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

// The outcome (NamedMutex::Outcome as a number) that another process meets
// when it tries the named mutex; -1 when the helper did not end normally.
inline int mutexOutcomeInOtherProcess(const QString& name)
{
    QProcess helper;
    helper.start(QStringLiteral(MUTEX_HELPER_PATH), {name, QStringLiteral("try")});
    EXPECT_TRUE(helper.waitForFinished(30000));
    return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
}
