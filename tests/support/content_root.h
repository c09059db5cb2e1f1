#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh folder as the working directory, as the programs run in their
// content root, and files written into it.
struct ContentRoot : ::testing::Test {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(dir.path())); }
    void TearDown() override { QDir::setCurrent(previous); }

    QString root() const { return QDir::currentPath(); }
    // Writes a file at a path below the root, making its folders.
    void write(const QString& relative, const QByteArray& bytes);
};
