#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <gtest/gtest.h>

#include <optional>

// Sets (or with std::nullopt removes) an environment variable for the life
// of the object; the processes a test starts inherit it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<QByteArray> value)
        : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            saved_ = qgetenv(name);
        set(value);
    }
    ~ScopedEnv() { set(saved_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    std::optional<QByteArray> saved_;
};

// Makes dir the working directory for the life of the object.
class ScopedCwd {
public:
    explicit ScopedCwd(const QString& dir)
    {
        ok_ = QDir::setCurrent(dir);
        EXPECT_TRUE(ok_) << dir.toStdString();
    }
    ~ScopedCwd() { QDir::setCurrent(saved_); }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;
    bool ok() const { return ok_; }

private:
    QString saved_ = QDir::currentPath();
    bool ok_ = false;
};
