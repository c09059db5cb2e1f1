#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include "system/TextLines.h"

class TImage;

// How both programs read the content tree: relative, backslash-separated
// paths below the working directory (see WindowsPath), list files, pictures,
// and names built from keys found in list files.
namespace Content {

// The list files are single-byte text in the Arabic Windows code page.
constexpr int kListCodePage = 1256;

// One row of a list file: the text before the first "=" and the text after
// it. A line without "=" has an empty key and is all value.
struct ListRow {
    QString key;
    QString value;
    bool operator==(const ListRow&) const = default;
};

// The lines of a list file's bytes, decoded once from code page 1256. A NUL
// byte ends the text; a line ends at CR LF, a lone CR or a lone LF (LF CR is
// two ends); a final line end adds no line, text after it is a last line;
// empty lines stay; nothing is trimmed or sorted, and no byte-order mark is
// recognised.
TextLines parseListLines(QByteArrayView bytes);
ListRow splitRow(QStringView line);
QList<ListRow> parseListRows(QByteArrayView bytes);

// Load list: reads the whole file (EFOpenError with the full path and the
// system's reason when it cannot) and returns its lines, the rows of a list
// view (see splitRow).
TextLines loadList(const QString& path);
QList<ListRow> loadListRows(const QString& path);

// Load picture: a path without an extension (the empty path too) clears the
// view and reads nothing; otherwise the view's picture is replaced only once
// the new one has loaded (see TPicture::loadFromFile for the failures).
void loadPicture(TImage& view, const QString& path);

// prefix + key + suffix, the key inserted verbatim. A key that would lead the
// name out of the content root (a separator "\" or "/", a drive or stream
// colon, a ".." component) raises EFOpenError and names no file.
QString keyedName(const QString& prefix, const QString& key, const QString& suffix);

}
