// Writes the viewer's manual page section on keys, as an include file for
// help2man, from the table the keys help shows. In English: the manual page
// goes to man1.
#include "key_list.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {
// Text as roff reads it: a backslash doubled, a line's leading dot or quote
// kept from being read as a request.
QString roff(QString text)
{
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'-', QStringLiteral("\\-"));
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(QStringLiteral("\\&"));
    return text;
}
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: man_keys <output file>\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "man_keys: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    out << "[KEYS]\n"
        << "F1 on any page shows this list in the viewer's window.\n";
    QString group;
    for (const KeyList::Row& row : KeyList::rows(false)) {
        if (row.group != group) {
            group = row.group;
            out << ".SS " << roff(group) << '\n';
        }
        out << ".TP\n.B " << roff(row.keys) << '\n' << roff(row.meaning) << '\n';
    }
    out.flush();
    return file.error() == QFile::NoError ? 0 : 1;
}
