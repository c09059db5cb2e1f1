#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace Startup {

// Watches for the disc to appear on mounted media (see findDiscs): the
// system's mount table, whose file signals every mount and unmount as an
// exceptional condition (POLLPRI) on it, and the search roots' folders to the
// depth the finder searches, so a copy put there is seen as well. After each
// change, once things have settled for a moment, the roots are searched again
// and the handler hears the discs found whenever they differ from the last
// search. Nothing is polled.
class DiscWatcher : public QObject {
public:
    using Handler = std::function<void(const QStringList& discs)>;

    DiscWatcher(const QStringList& roots, Handler handler, QObject* parent = nullptr);
    ~DiscWatcher() override;

    // The discs found by the last search.
    const QStringList& discs() const { return discs_; }

private:
    void changed();
    void search();
    void watchFolders();

    QStringList roots_;
    Handler handler_;
    QStringList discs_;
    QFileSystemWatcher folders_;
    QSocketNotifier* mounts_ = nullptr;
    int mountsFd_ = -1;
    QTimer settle_;
};

}
