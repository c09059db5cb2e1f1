#include "viewer_forms.h"

#include "support/content_files.h"
#include "support/content_tree.h"
#include "support/test_media.h"
#include "tools/sample-disc/sample_disc.h"

#include <algorithm>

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
const ContentTree::Environment* const kDisc = ContentTree::add([](const QString& root) {
    try {
        SampleDisc::write(root);
    } catch (const std::exception& e) {
        FAIL() << "writing the sample disc failed: " << e.what();
    }
});

}

QString discRoot()
{
    return kDisc->root();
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
    using ContentFiles::onDisk;
    for (const auto& part : parts)
        if (files & part.file)
            ContentFiles::copy(onDisk(discRoot(), QString::fromLatin1(part.name)), onDisk(root(), QString::fromLatin1(part.name)));
    if (files & Music)
        ContentFiles::copy(TestMedia::path(TestMedia::Kind::ToneCbr1500ms), onDisk(root(), QStringLiteral("dorvtarh\\allah.mp3")));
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
