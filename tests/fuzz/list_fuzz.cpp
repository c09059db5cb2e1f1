// Any bytes: the lines agree with a plain byte-by-byte reading of the list
// rules, and the rows with the lines.
#include "content/content.h"
#include "system/codepage.h"

#include <cstdint>

namespace {
QStringList referenceLines(QByteArrayView bytes)
{
    QStringList lines;
    QByteArray line;
    bool open = false;
    for (qsizetype i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(CodePage::decode(line, Content::kListCodePage));
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            continue;
        }
        line += c;
        open = true;
    }
    if (open)
        lines.append(CodePage::decode(line, Content::kListCodePage));
    return lines;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TextLines lines = Content::parseListLines(bytes);
    if (!(lines == referenceLines(bytes)))
        __builtin_trap();
    const QList<Content::ListRow> rows = Content::parseListRows(bytes);
    if (lines.size() != rows.size())
        __builtin_trap();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Content::ListRow& row = rows[i];
        const QString joined = lines[i].contains(u'=') ? row.key + u'=' + row.value : row.value;
        if (!row.key.isEmpty() && !lines[i].contains(u'='))
            __builtin_trap();
        if (joined != lines[i] || row.key.contains(u'='))
            __builtin_trap();
    }
    return 0;
}
