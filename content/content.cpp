#include "content.h"

#include "app/exceptions.h"
#include "controls/TImage.h"
#include "system/codepage.h"
#include "system/file_read.h"
#include "system/windows_path.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace Content {

TextLines parseListLines(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return TextLines();
    if (const void* nul = std::memchr(bytes.data(), 0, size_t(bytes.size())))
        bytes = bytes.first(static_cast<const char*>(nul) - bytes.data());

    // CR and LF are the same bytes in every single-byte code page, so the
    // lines are cut from the bytes and the text is decoded once, whole.
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    QList<TextLines::Span> spans;
    // The next CR and the next LF at or after the line's start, each found
    // again only once passed: the text is scanned twice, wide, not byte by byte.
    auto next = [end](const char* from, char c) {
        const void* at = std::memchr(from, c, size_t(end - from));
        return at ? static_cast<const char*>(at) : end;
    };
    const char* cr = next(begin, '\r');
    const char* lf = next(begin, '\n');
    const char* start = begin;
    while (start != end) {
        const char* lineEnd = std::min(cr, lf);
        spans.append({start - begin, lineEnd - begin});
        if (lineEnd == end)
            break;
        start = lineEnd + (*lineEnd == '\r' && lineEnd + 1 != end && lineEnd[1] == '\n' ? 2 : 1);
        if (cr < start)
            cr = next(start, '\r');
        if (lf < start)
            lf = next(start, '\n');
    }
    return TextLines(CodePage::decode(bytes, kListCodePage), std::move(spans));
}

ListRow splitRow(QStringView line)
{
    return {TextLines::keyOf(line).toString(), TextLines::valueOf(line).toString()};
}

QList<ListRow> parseListRows(QByteArrayView bytes)
{
    QList<ListRow> rows;
    const TextLines lines = parseListLines(bytes);
    rows.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        rows.append(splitRow(lines[i]));
    return rows;
}

TextLines loadList(const QString& path)
{
    return parseListLines(readWholeFile(path));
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
        throw EFOpenError::forPath(WindowsPath::fullPath(name),
                                   QCoreApplication::translate("Content", "The name leads outside the content folder"));
    return name;
}

}
