#pragma once

#include "support/recorded_errors.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

// The sample disc as the working directory, as the programs run on it, for
// the life of a test; without the disc (the build writes it) the test is
// skipped. Derived fixtures check IsSkipped() after SetUp.
class OnSampleDisc : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString disc = QStringLiteral(KESTRUN_DISC_DIR);
        if (!QFileInfo::exists(disc + QStringLiteral("/.sample-disc.stamp")))
            GTEST_SKIP() << "no sample disc in " << disc.toStdString();
        saved_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(disc));
        RecordedErrors::clear();
    }
    void TearDown() override
    {
        if (!saved_.isEmpty())
            QDir::setCurrent(saved_);
    }

private:
    QString saved_;
};
