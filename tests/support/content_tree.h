#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A content tree made once for a whole test program, before its first test:
// a GoogleTest environment that starts GStreamer to play silently (see
// TestMedia::startSilentMedia), makes a folder of its own and lets the test
// program fill it. With WorkIn::Tree the folder is the working directory for
// the whole run (the fill included), as the programs run in their content
// root.
namespace ContentTree {

using Fill = std::function<void(const QString& root)>;
enum class WorkIn { Elsewhere, Tree };

class Environment : public ::testing::Environment {
public:
    Environment(Fill fill, WorkIn workIn);
    void SetUp() override;
    void TearDown() override;
    QString root() const { return dir_ ? dir_->path() : QString(); }

private:
    Fill fill_;
    WorkIn workIn_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString previous_;
};

// Registers a tree with GoogleTest; it lives as long as the program.
const Environment* add(Fill fill, WorkIn workIn = WorkIn::Elsewhere);

// A quiet tone of the given length as MP3, making the folder; a failure
// fails the test. 16 kHz mono keeps a long one quick to make.
void writeTone(const QString& path, double seconds);

// The menu's files below root, small: a white logo, black captions and a
// two-second music.
void writeMenuFiles(const QString& root);

}
