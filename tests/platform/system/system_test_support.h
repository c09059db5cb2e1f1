#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <optional>

// Sets (or with std::nullopt removes) an environment variable for the life
// of the object; the processes a test starts inherit it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value)
        : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_saved = qgetenv(name);
        set(std::move(value));
    }
    ~ScopedEnv() { set(m_saved); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<QByteArray> m_saved;
};

// Makes dir the working directory for the life of the object.
class ScopedCwd {
public:
    explicit ScopedCwd(const QString& dir) { EXPECT_TRUE(QDir::setCurrent(dir)); }
    ~ScopedCwd() { QDir::setCurrent(m_saved); }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

private:
    QString m_saved = QDir::currentPath();
};

// The outcome (NamedMutex::Outcome as a number) that another process meets
// when it tries the named mutex; -1 when the helper did not end normally.
inline int mutexOutcomeInOtherProcess(const QString& name)
{
    QProcess helper;
    helper.start(QStringLiteral(MUTEX_HELPER_PATH), {name, QStringLiteral("try")});
    EXPECT_TRUE(helper.waitForFinished(30000));
    return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
}
