#include "content.h"

#include "app/exceptions.h"
#include "controls/TImage.h"
#include "system/codepage.h"
#include "system/file_read.h"
#include "system/windows_path.h"

#include <algorithm>
#include <cstring>

namespace Content {

namespace {

// The lines of the text, each decoded on its own: CR, LF and NUL are the same
// bytes in every single-byte code page, so lines can be cut before decoding
// and no byte is decoded twice. With keyValueForm, a line without "=" comes
// back as "=" + line.
QStringList parseLines(QByteArrayView bytes, bool keyValueForm)
{
    if (const void* nul = std::memchr(bytes.data(), 0, size_t(bytes.size())))
        bytes = bytes.first(static_cast<const char*>(nul) - bytes.data());
    const CodePage::Decoder decode(kListCodePage);

    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    QStringList lines;
    lines.reserve(std::count(begin, end, '\n') + 1);
    auto add = [&](const char* from, const char* to) {
        const QByteArrayView line(from, to - from);
        if (keyValueForm && !line.contains('='))
            lines.append(u'=' + decode(line));
        else
            lines.append(decode(line));
    };
    const char* start = begin;
    for (const char* p = begin; p != end; ++p) {
        if (*p != '\r' && *p != '\n')
            continue;
        add(start, p);
        if (*p == '\r' && p + 1 != end && p[1] == '\n')
            ++p;
        start = p + 1;
    }
    if (start != end)
        add(start, end);
    return lines;
}

}

QStringList parseListLines(QByteArrayView bytes)
{
    return parseLines(bytes, false);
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
    return parseLines(readWholeFile(path), true);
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
