#include "windows_path.h"

#include <QDir>
#include <QFileInfo>

namespace WindowsPath {

namespace {

// dir + "/" + name, without doubling the slash of the root folder.
QString join(const QString& dir, const QString& name)
{
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

}

QString fullPath(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(p))
        return p;
    return join(QDir::currentPath(), p);
}

namespace {

// The entry of dir whose name equals name without regard to case, or "".
QString findEntry(const QString& dir, const QString& name)
{
    QDir d(dir);
    const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

}

QString resolve(const QString& path)
{
    const QString full = fullPath(path);
    if (QFileInfo::exists(full))
        return full;

    // Walk from the working directory (or the root) one component at a time.
    QString p = path;
    p.replace(u'\\', u'/');
    QString current = QDir::isAbsolutePath(p) ? QStringLiteral("/") : QDir::currentPath();
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == u"." || part == u"..") {
            current = QDir::cleanPath(join(current, part));
            continue;
        }
        const QString exact = join(current, part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QString match = findEntry(current, part);
        if (match.isEmpty())
            return full;
        current = join(current, match);
    }
    return current;
}

QString extension(const QString& path)
{
    const qsizetype sep = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const QString name = path.mid(sep + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

}
