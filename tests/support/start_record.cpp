/*
 * Reads a file's key=value lines into a map, which is empty when the file cannot be opened.
 */
#include "start_record.h"

#include <QFile>

std::map<std::string, std::string> readStartRecord(const QString& path)
{
    std::map<std::string, std::string> record;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return record;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        // Skips lines with no '=' or an empty key; a repeated key keeps its last value.
        if (eq > 0)
            record[line.left(eq).toStdString()] = line.mid(eq + 1).toStdString();
    }
    return record;
}
