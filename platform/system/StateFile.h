#pragma once

#include <QJsonObject>
#include <QString>

// A program's state kept between its runs: one JSON object in one file,
// read whole and written whole. A write goes to a temporary file in the same
// folder, which then replaces the old one by a rename, so that a reader (or
// a crash midway) never meets half a file. The object carries a format mark
// and a version; a file without the same ones is foreign and is not read.
class StateFile {
public:
    // Files larger than this are not what we write, and are not read.
    static constexpr qint64 kMaxBytes = 1 << 20;

    // The folder of a program's state after the XDG base directories:
    // $XDG_STATE_HOME/<program>, or ~/.local/state/<program> when the
    // variable is unset or not an absolute path.
    static QString folderFor(const QString& program);

    StateFile(QString path, QString format, int version);

    enum class Outcome {
        Read,      // the object the file holds
        Missing,   // no file yet: nothing to say
        Damaged,   // not a JSON object, cut short, too large or unreadable
        Foreign,   // a JSON object of another format or version
    };
    struct Contents {
        Outcome outcome = Outcome::Missing;
        QJsonObject object;   // without the format mark; empty unless Read
        QString detail;       // what is wrong, for Damaged and Foreign
    };
    Contents read() const;

    // Writes the object with the format mark, making the folder (for the
    // user alone) where it is missing. On failure the file stays as it was
    // and error() says why.
    bool write(const QJsonObject& object);
    QString error() const { return error_; }

    const QString& path() const { return path_; }

private:
    QString path_;
    QString format_;
    int version_;
    QString error_;
};
