#include "disc_recognition.h"

#include "content_list.h"
#include "paths.h"
#include "system/windows_path.h"

#include <QDir>
#include <QFileInfo>

namespace Content {

namespace {

// The folder's entry or path below it, matched as the programs match names.
QFileInfo entryIn(const QString& folder, const QString& name)
{
    return QFileInfo(WindowsPath::resolve(folder + u'/' + name));
}

}

bool holdsDisc(const QString& folder)
{
    for (const QString& name : folders()) {
        if (!entryIn(folder, name).isDir())
            return false;
    }
    return entryIn(folder, kLessonList).isFile() && entryIn(folder, kBookList).isFile();
}

bool listingHoldsDisc(const QStringList& folderPaths, const QStringList& filePaths)
{
    for (const QString& name : folders()) {
        if (!folderPaths.contains(name, Qt::CaseInsensitive))
            return false;
    }
    auto listed = [&](const QString& path) { return filePaths.contains(QString(path).replace(u'\\', u'/'), Qt::CaseInsensitive); };
    return listed(kLessonList) && listed(kBookList);
}

bool holdsContent(const QString& folder)
{
    // The first component of every fixed name, and the keyed names that lie
    // in the root itself (the lessons).
    QStringList tops;
    for (const ListedFile& file : fixedFiles()) {
        const QString top = file.path.section(u'\\', 0, 0);
        if (!tops.contains(top, Qt::CaseInsensitive))
            tops.append(top);
    }
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (tops.contains(entry, Qt::CaseInsensitive))
            return true;
        for (const KeyedFiles& set : keyedFiles()) {
            if (!set.prefix.contains(u'\\') && entry.startsWith(set.prefix, Qt::CaseInsensitive)
                && entry.endsWith(set.suffix, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

}
