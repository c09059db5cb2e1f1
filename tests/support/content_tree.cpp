#include "content_tree.h"

#include "content_files.h"
#include "test_media.h"

#include <QDir>
#include <QFileInfo>

namespace ContentTree {

Environment::Environment(Fill fill, WorkIn workIn)
    : fill_(std::move(fill))
    , workIn_(workIn)
{
}

void Environment::SetUp()
{
    TestMedia::startSilentMedia();
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    if (workIn_ == WorkIn::Tree) {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_->path()));
    }
    fill_(dir_->path());
}

void Environment::TearDown()
{
    if (!previous_.isEmpty())
        QDir::setCurrent(previous_);
    dir_.reset();
}

const Environment* add(Fill fill, WorkIn workIn)
{
    auto* environment = new Environment(std::move(fill), workIn);
    ::testing::AddGlobalTestEnvironment(environment);
    return environment;
}

void writeMenuFiles(const QString& root)
{
    const QDir dir(root);
    ContentFiles::writePicture(dir.filePath(QStringLiteral("dorvtarh/tarh1.bmp")), {289, 79}, Qt::white);
    for (int i = 1; i <= 4; ++i)
        ContentFiles::writePicture(dir.filePath(QStringLiteral("dorvtarh/m0%1.jpg").arg(i)), {286, 33}, Qt::black);
    writeTone(dir.filePath(QStringLiteral("dorvtarh/allah.mp3")), 2);
}

void writeTone(const QString& path, double seconds)
{
    QDir().mkpath(QFileInfo(path).path());
    QString why;
    ASSERT_TRUE(TestMedia::writeQuietTone(path, seconds, &why)) << why.toStdString();
}

}
