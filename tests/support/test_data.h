#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The files the tests read, kept in the project's own tree (tests/data, with
// their sources and licences). CORPUS_DIR names another copy when set.

// The full path of a file or folder below the test data.
QString testDataPath(const QString& relative);
// The bytes of a test data file. A file that is not there fails the test that
// asked for it (and gives no bytes): a test never passes on data it lacks.
QByteArray readTestData(const QString& relative);
// The rows of a tab-separated test data file (a MANIFEST.tsv), each split
// into its columns, without the title row.
QList<QStringList> readTestTable(const QString& relative);
