#include "DiscWatcher.h"

#include "disc_finder.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace Startup {

namespace {

// How long the media must stand still before they are searched: a mount, or
// a copy being put in place, comes as a burst of changes.
constexpr int kSettleMs = 150;

// The depth findDiscs searches: a root, its folders and theirs.
constexpr int kWatchDepth = 2;

void collectFolders(const QString& folder, int depthLeft, QStringList& out)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        return;
    out << info.absoluteFilePath();
    if (depthLeft == 0)
        return;
    const QStringList children = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& child : children)
        collectFolders(QDir(folder).filePath(child), depthLeft - 1, out);
}

}

DiscWatcher::DiscWatcher(const QStringList& roots, Handler handler, QObject* parent)
    : QObject(parent), roots_(roots), handler_(std::move(handler))
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { search(); });
    connect(&folders_, &QFileSystemWatcher::directoryChanged, this, [this] { changed(); });

    // The mount table: poll() reports POLLPRI on it after every change of the
    // process's mounts, which Qt's notifier watches as an exception.
    mountsFd_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (mountsFd_ >= 0) {
        mounts_ = new QSocketNotifier(mountsFd_, QSocketNotifier::Exception, this);
        connect(mounts_, &QSocketNotifier::activated, this, [this] {
            // Reading the table to its end acknowledges the change.
            char buffer[4096];
            ::lseek(mountsFd_, 0, SEEK_SET);
            while (::read(mountsFd_, buffer, sizeof buffer) > 0) {
            }
            changed();
        });
    }
    discs_ = findDiscs(roots_);
    watchFolders();
}

DiscWatcher::~DiscWatcher()
{
    delete mounts_;
    if (mountsFd_ >= 0)
        ::close(mountsFd_);
}

void DiscWatcher::changed()
{
    settle_.start();
}

void DiscWatcher::watchFolders()
{
    QStringList wanted;
    for (const QString& root : roots_)
        collectFolders(root, kWatchDepth, wanted);
    wanted.removeDuplicates();
    QStringList stale;
    for (const QString& watched : folders_.directories()) {
        if (!wanted.contains(watched))
            stale << watched;
    }
    if (!stale.isEmpty())
        folders_.removePaths(stale);
    QStringList fresh;
    for (const QString& folder : wanted) {
        if (!folders_.directories().contains(folder))
            fresh << folder;
    }
    if (!fresh.isEmpty())
        folders_.addPaths(fresh);
}

void DiscWatcher::search()
{
    // Folders that appeared are watched before they are searched, so a file
    // put into one meanwhile brings another search.
    watchFolders();
    const QStringList found = findDiscs(roots_);
    if (found == discs_)
        return;
    discs_ = found;
    handler_(discs_);
}

}
