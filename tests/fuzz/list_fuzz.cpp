// Any bytes: lines and rows agree, and no line holds a line end or a NUL.
#include "content.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = Content::parseListLines(bytes);
    const QList<Content::ListRow> rows = Content::parseListRows(bytes);
    if (lines.size() != rows.size())
        __builtin_trap();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!(Content::splitRow(lines[i]) == rows[i]))
            __builtin_trap();
        if (lines[i].contains(u'\r') || lines[i].contains(u'\n') || lines[i].contains(QChar(0)))
            __builtin_trap();
    }
    return 0;
}
