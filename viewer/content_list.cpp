#include "content_list.h"

#include "system/windows_path.h"

#include <QDir>
#include <QFileInfo>

namespace Content {

namespace {

const QString kLessonList = QStringLiteral("dorvmatn\\navarha.txt");
const QString kBookList = QStringLiteral("dorvmatn\\listketab.txt");
const QStringList kContentFolders = {QStringLiteral("dorvtarh"), QStringLiteral("dorvmatn"), QStringLiteral("dorv")};

// prefix + n + suffix for n from first to last, two digits with a leading zero.
void addNumbered(QList<ListedFile>& files, const char* prefix, int first, int last, const char* suffix, FileKind kind)
{
    for (int n = first; n <= last; ++n)
        files.append({QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(n, 2, 10, QLatin1Char('0')).arg(QLatin1String(suffix)), kind});
}

// The folder's entry or path below it, matched as the programs match names.
QFileInfo entryIn(const QString& folder, const QString& name)
{
    return QFileInfo(WindowsPath::resolve(folder + u'/' + name));
}

}

const QList<ListedFile>& fixedFiles()
{
    static const QList<ListedFile> files = [] {
        QList<ListedFile> f;
        f.append({QStringLiteral("dorvtarh\\tarh1.bmp"), FileKind::Picture});
        f.append({QStringLiteral("dorvtarh\\allah.mp3"), FileKind::Media});
        addNumbered(f, "dorvtarh\\m", 1, 4, ".jpg", FileKind::Picture);
        addNumbered(f, "dorvtarh\\tarh", 1, 4, ".jpg", FileKind::Picture);
        f.append({QStringLiteral("dorvtarh\\sound.jpg"), FileKind::Picture});
        f.append({kLessonList, FileKind::List});
        f.append({kBookList, FileKind::List});
        addNumbered(f, "dorvmatn\\about", 1, 3, ".rtf", FileKind::RichText);
        addNumbered(f, "dorv\\s", 1, 40, ".jpg", FileKind::Picture);
        addNumbered(f, "dorv\\abcs", 1, 10, ".mp3", FileKind::Media);
        addNumbered(f, "dorv\\abcf", 1, 5, ".mpg", FileKind::Media);
        f.append({QStringLiteral("dorvtarh\\tarh.jpg"), FileKind::Picture});
        f.append({QStringLiteral("rabana.wav"), FileKind::Media});
        return f;
    }();
    return files;
}

const QList<KeyedFiles>& keyedFiles()
{
    static const QList<KeyedFiles> sets = {
        {kLessonList, QStringLiteral("KERIV "), QStringLiteral(".mp3"), FileKind::Media},
        {kBookList, QStringLiteral("dorvmatn\\ketab"), QStringLiteral(".rtf"), FileKind::RichText},
    };
    return sets;
}

bool holdsDisc(const QString& folder)
{
    for (const QString& name : kContentFolders) {
        if (!entryIn(folder, name).isDir())
            return false;
    }
    return entryIn(folder, kLessonList).isFile() && entryIn(folder, kBookList).isFile();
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
