#include "disc_finder.h"

#include "content/disc_recognition.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace Startup {

namespace {

// A root itself, its folders and theirs: /media/cdrom and /media/<user>/<label>.
constexpr int kSearchDepth = 2;

QString userName()
{
    if (const passwd* entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

void search(const QString& folder, int depthLeft, QStringList& found)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        return;
    if (Content::holdsDisc(folder)) {
        const QString canonical = info.canonicalFilePath();
        if (!found.contains(canonical))
            found.append(canonical);
        return;
    }
    if (depthLeft == 0)
        return;
    const QStringList children = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& child : children)
        search(QDir(folder).filePath(child), depthLeft - 1, found);
}

}

QStringList discSearchRoots()
{
    if (qEnvironmentVariableIsSet("KESTRUN_DISC_SEARCH"))
        return qEnvironmentVariable("KESTRUN_DISC_SEARCH").split(u':', Qt::SkipEmptyParts);
    QStringList roots{QStringLiteral("/media")};
    const QString user = userName();
    if (!user.isEmpty())
        roots << QStringLiteral("/run/media/") + user;
    roots << QStringLiteral("/mnt");
    return roots;
}

QStringList findDiscs(const QStringList& roots)
{
    QStringList found;
    for (const QString& root : roots)
        search(root, kSearchDepth, found);
    return found;
}

}
