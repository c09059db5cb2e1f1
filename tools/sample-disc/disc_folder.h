#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <vector>

// The folder a sample disc is written into. Names are given as the programs
// write them (backslashes, lower case); on disk they become '/' paths.
// Writers on several threads may share one folder.
class DiscFolder {
public:
    struct Entry {
        QString name;   // as the programs name it, "dorv\s01.jpg"
        qint64 bytes = 0;
        QString note;   // what the file holds, for the report
    };

    explicit DiscFolder(QString root);

    const QString& root() const { return root_; }

    // The on-disk path of a content name; its folder is created.
    QString prepare(const QString& name) const;

    // Writes the bytes whole, replacing any file of that name. Throws
    // std::runtime_error with the path and the reason when it cannot.
    void write(const QString& name, const QByteArray& bytes, const QString& note);

    // Records a file that an encoder wrote itself at prepare(name).
    void recordWritten(const QString& name, const QString& note);

    // Everything written so far, sorted by name.
    std::vector<Entry> entries() const;

private:
    QString root_;
    mutable QMutex lock_;
    std::vector<Entry> entries_;
};
