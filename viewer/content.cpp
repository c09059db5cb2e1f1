#include "content.h"

#include "app/exceptions.h"
#include "controls/TImage.h"
#include "system/codepage.h"
#include "system/file_read.h"
#include "system/windows_path.h"

#include <cstring>

namespace Content {

QStringList parseListLines(QByteArrayView bytes)
{
    if (const void* nul = std::memchr(bytes.data(), 0, size_t(bytes.size())))
        bytes = bytes.first(static_cast<const char*>(nul) - bytes.data());
    const QString text = CodePage::decode(bytes, kListCodePage);

    QStringList lines;
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* start = begin;
    for (const QChar* p = begin; p != end; ++p) {
        const char16_t c = p->unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(QString(start, p - start));
        if (c == u'\r' && p + 1 != end && p[1] == u'\n')
            ++p;
        start = p + 1;
    }
    if (start != end)
        lines.append(QString(start, end - start));
    return lines;
}

ListRow splitRow(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return {QString(), line};
    return {line.left(eq), line.mid(eq + 1)};
}

QList<ListRow> parseListRows(QByteArrayView bytes)
{
    QList<ListRow> rows;
    const QStringList lines = parseListLines(bytes);
    rows.reserve(lines.size());
    for (const QString& line : lines)
        rows.append(splitRow(line));
    return rows;
}

QStringList loadList(const QString& path)
{
    QStringList lines = parseListLines(readWholeFile(path));
    for (QString& line : lines) {
        if (!line.contains(u'='))
            line.prepend(u'=');
    }
    return lines;
}

QList<ListRow> loadListRows(const QString& path)
{
    return parseListRows(readWholeFile(path));
}

void loadPicture(TImage& view, const QString& path)
{
    if (WindowsPath::extension(path).isEmpty()) {
        view.Picture().clear();
        return;
    }
    view.Picture().loadFromFile(path);
}

QString keyedName(const QString& prefix, const QString& key, const QString& suffix)
{
    const QString name = prefix + key + suffix;
    bool escapes = key.contains(u'\\') || key.contains(u'/') || key.contains(u':') || key.contains(QChar(0));
    if (!escapes) {
        for (const QString& part : QString(name).replace(u'/', u'\\').split(u'\\')) {
            if (part == u"..")
                escapes = true;
        }
    }
    if (escapes)
        throw EFOpenError::forPath(WindowsPath::fullPath(name), QStringLiteral("The name leads outside the content folder"));
    return name;
}

}
