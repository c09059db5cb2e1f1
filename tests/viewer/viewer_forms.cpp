#include "viewer_forms.h"

#include "media/MciDevice.h"
#include "tools/sample-disc/sample_disc.h"
#include "support/test_media.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>

#include <gst/gst.h>
#include <gtest/gtest.h>

namespace ViewerForms {

namespace {

// A 1024 x 768 offscreen screen, so the maximised window has the size the
// placement rules know; set before the test main creates the application.
const bool kScreenChosen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" OFFSCREEN_CONFIG);
    return true;
}();

// Written once for the whole binary: the sample disc takes a while.
class SampleDiscEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        gst_init(nullptr, nullptr);
        MciDevice::setOutput(MciDevice::Output::Null);
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        try {
            SampleDisc::write(dir->path());
        } catch (const std::exception& e) {
            FAIL() << "writing the sample disc failed: " << e.what();
        }
    }
    void TearDown() override { dir.reset(); }

    static inline std::unique_ptr<QTemporaryDir> dir;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SampleDiscEnvironment);

QString onDisk(const QString& root, QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(root).filePath(name);
}

void copyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString() << " -> " << to.toStdString();
}

}

QString discRoot()
{
    return SampleDiscEnvironment::dir ? SampleDiscEnvironment::dir->path() : QString();
}

SmallTree::SmallTree(int files)
{
    const struct {
        File file;
        const char* name;
    } parts[] = {
        {Logo, "dorvtarh\\tarh1.bmp"},
        {Caption1, "dorvtarh\\m01.jpg"},
        {Caption2, "dorvtarh\\m02.jpg"},
        {Caption3, "dorvtarh\\m03.jpg"},
        {Caption4, "dorvtarh\\m04.jpg"},
    };
    for (const auto& part : parts)
        if (files & part.file)
            copyFile(onDisk(discRoot(), QString::fromLatin1(part.name)), onDisk(root(), QString::fromLatin1(part.name)));
    if (files & Music)
        copyFile(TestMedia::path(TestMedia::Kind::ToneCbr1500ms), onDisk(root(), QStringLiteral("dorvtarh\\allah.mp3")));
}

NotifyLog::NotifyLog(TForm1& form)
{
    TMediaPlayer* player = form.MediaPlayer1;
    player->OnNotify = [this, player, rule = player->OnNotify](QObject* sender) {
        // Recorded also when the rule fails, so the log shows every delivery.
        struct Record {
            NotifyLog* log;
            TMediaPlayer* player;
            TMPNotifyValues outcome;
            ~Record() { log->entries.push_back({outcome, player->Mode(), player->Position()}); }
        } record {this, player, player->NotifyValue()};
        rule(sender);
    };
}

int NotifyLog::count(TMPNotifyValues outcome) const
{
    return int(std::count_if(entries.begin(), entries.end(), [&](const Notification& n) { return n.outcome == outcome; }));
}

}
