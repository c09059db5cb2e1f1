#pragma once

#include <QString>
#include <QStringList>

#include "system/TextLines.h"

#include <ostream>

// Readable GoogleTest failure output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << '}';
}

inline void PrintTo(const TextLines& lines, std::ostream* os)
{
    PrintTo(lines.toStringList(), os);
}
