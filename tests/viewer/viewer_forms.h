#pragma once

#include "viewer/Unit1.h"
#include "support/event_wait.h"
#include "support/viewer_pages.h"
#include "support/test_media.h"
#include "support/scoped.h"  // ScopedCwd: a content root as the working directory, as the launcher gives it

#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// What the viewer's form tests share: the sample disc, written once for the
// test binary, and smaller content trees cut to what a case needs.
namespace ViewerForms {

// The root of the sample disc written for this test binary.
QString discRoot();

// A content tree holding the menu's files taken from the sample disc, with
// "dorvtarh\allah.mp3" a short tone (kShortMusicMs) so its end comes soon.
struct SmallTree {
    enum File { Logo = 1, Music = 2, Caption1 = 4, Caption2 = 8, Caption3 = 16, Caption4 = 32, All = 63 };
    explicit SmallTree(int files = All);
    QString root() const { return dir.path(); }
    QTemporaryDir dir;
};
constexpr int kShortMusicMs = 1500;

// Every completion notification MediaPlayer1 received, with what the player
// did about it (its mode and position once the handler returned).
struct Notification {
    TMPNotifyValues outcome;
    TMPModes mode;
    int position;
};
class NotifyLog {
public:
    explicit NotifyLog(TForm1& form);
    std::vector<Notification> entries;
    int count(TMPNotifyValues outcome) const;
};

using TestMedia::openFilesNamed;

}
