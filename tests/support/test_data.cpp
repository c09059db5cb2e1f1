/*
 * Finds and reads test data: a path is CORPUS_DIR, a slash, then the relative name. A missing file
 * fails the current test and gives empty bytes.
 */
#include "test_data.h"

#include <QFile>
#include <gtest/gtest.h>

QString testDataPath(const QString& relative)
{
    return qEnvironmentVariable("CORPUS_DIR") + u'/' + relative;
}

QByteArray readTestData(const QString& relative)
{
    QFile f(testDataPath(relative));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "test data missing: " << f.fileName().toStdString();
        return {};
    }
    return f.readAll();
}

QList<QStringList> readTestTable(const QString& relative)
{
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(readTestData(relative)).split(u'\n', Qt::SkipEmptyParts);
    // Starts at 1 to drop the title row; empty lines were already skipped.
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows.append(lines[i].split(u'\t'));
    return rows;
}
