#pragma once

#include "system/StateFile.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Where the user was on a disc, kept between runs of the viewer when asked
// (--resume): one small file in the user's state folder holding a record per
// disc (by Content::discIdentity), the discs used last first. A record holds
// values under keys (the lesson and the book chosen last, ...) and lists of
// named values (a lesson's position by its file name, a book's top line by
// its file name), the names used last first. The file is read once, when the
// viewer starts; each save writes it whole. A damaged or foreign file is
// passed over with one line on the standard error and replaced by the next
// save; a save that fails says so once on the standard error and the viewer
// goes on. The disc itself is never written.
class KeptPlaces {
public:
    // A record's values.
    static inline const QString kLastLesson = QStringLiteral("lastLesson");  // a lesson's file name
    static inline const QString kSpeed = QStringLiteral("speed");            // the lesson speed, a number
    static inline const QString kLastBook = QStringLiteral("lastBook");      // a book's file name
    static inline const QString kTextSize = QStringLiteral("textSize");      // the book text size, a number
    // A record's lists.
    static inline const QString kLessons = QStringLiteral("lessons");  // file name: milliseconds played
    static inline const QString kBooks = QStringLiteral("books");      // file name: position of the top line

    // Bounds that keep the file small: discs, and names in each list.
    static constexpr int kMaxDiscs = 16;
    static constexpr int kMaxNames = 300;

    // The file's format mark and version.
    static inline const QString kFormat = QStringLiteral("kestrun-kept-places");
    static constexpr int kVersion = 1;

    // $XDG_STATE_HOME/kestrun/places.json.
    static QString defaultFile();

    // Reads what the file keeps for the disc whose identity is given.
    explicit KeptPlaces(QString disc, const QString& file = defaultFile());

    const QString& disc() const { return disc_; }
    QString filePath() const { return file_.path(); }

    // Undefined when nothing is kept under the key.
    QJsonValue value(const QString& key) const;
    // An undefined or null value removes the key.
    void setValue(const QString& key, const QJsonValue& value);

    // The value kept for name in the list, undefined when none.
    QJsonValue entry(const QString& list, const QString& name) const;
    // Puts name first in the list with the value (undefined or null removes
    // it); the names beyond kMaxNames are dropped.
    void setEntry(const QString& list, const QString& name, const QJsonValue& value);

    // Writes the file when anything changed since it was read or written.
    // False when the write failed.
    bool save();

private:
    void tell(const QString& line);

    StateFile file_;
    QString disc_;
    QJsonObject record_;     // this disc's
    QJsonArray otherDiscs_;  // the others', used last first
    bool changed_ = false;
    bool toldWriteFailure_ = false;
};
