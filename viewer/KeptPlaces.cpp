/*
 * Keeps the record for one disc identity in a JSON state file, along with the other discs'
 * records. The constructor reads the file once and splits it into this disc's record and at most
 * kMaxDiscs - 1 others. Values and named lists are changed in record_ only, each real change
 * setting changed_. save then writes this disc first and the others after.
 */
#include "KeptPlaces.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
const QString kDiscs = QStringLiteral("discs");
const QString kDisc = QStringLiteral("disc");

// A list's entries are [name, value] pairs.
qsizetype indexOf(const QJsonArray& list, const QString& name)
{
    // A linear search; entries that are not two-element pairs are skipped.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonArray pair = list.at(i).toArray();
        if (pair.size() == 2 && pair.at(0).toString() == name)
            return i;
    }
    return -1;
}
}

QString KeptPlaces::defaultFile()
{
    return StateFile::folderFor(QStringLiteral("kestrun")) + QStringLiteral("/places.json");
}

KeptPlaces::KeptPlaces(QString disc, const QString& file)
    : file_(file, kFormat, kVersion)
    , disc_(std::move(disc))
{
    const StateFile::Contents contents = file_.read();
    switch (contents.outcome) {
    case StateFile::Outcome::Missing:
        // No file yet: nothing kept, and no message.
        return;
    case StateFile::Outcome::Damaged:
        //: %1: the file; %2: what is wrong with it, as the system says it.
        tell(QCoreApplication::translate("KeptPlaces", "the kept places in \"%1\" are damaged (%2): they are not used, and the next save replaces them")
                 .arg(file_.path(), contents.detail));
        return;
    case StateFile::Outcome::Foreign:
        //: %1: the file; %2: its format, as the file names it.
        tell(QCoreApplication::translate("KeptPlaces", "\"%1\" does not hold the viewer's kept places (%2): it is not used, and the next save replaces it")
                 .arg(file_.path(), contents.detail));
        return;
    case StateFile::Outcome::Read:
        break;
    }
    const QJsonArray discs = contents.object.value(kDiscs).toArray();
    for (const QJsonValue& value : discs) {
        const QJsonObject record = value.toObject();
        const QString id = record.value(kDisc).toString();
        // Records without an identity are dropped and not written back.
        if (id.isEmpty())
            continue;
        // Only the first record for this disc is taken; later ones for it are dropped.
        if (id == disc_ && record_.isEmpty())
            record_ = record;
        else if (id != disc_ && otherDiscs_.size() < kMaxDiscs - 1)
            otherDiscs_.append(record);
    }
}

void KeptPlaces::tell(const QString& line)
{
    std::fputs(QStringLiteral("kestrav: %1\n").arg(line).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

QJsonValue KeptPlaces::value(const QString& key) const
{
    return record_.value(key);
}

void KeptPlaces::setValue(const QString& key, const QJsonValue& value)
{
    // Setting the stored value, or removing a missing key, changes nothing and does not set
    // changed_; an undefined value for a missing key also equals what value returns.
    if (record_.value(key) == value || (value.isNull() && !record_.contains(key)))
        return;
    if (value.isUndefined() || value.isNull())
        record_.remove(key);
    else
        record_.insert(key, value);
    changed_ = true;
}

QJsonValue KeptPlaces::entry(const QString& list, const QString& name) const
{
    const QJsonArray entries = record_.value(list).toArray();
    const qsizetype at = indexOf(entries, name);
    // The value is the second element of the pair.
    return at < 0 ? QJsonValue(QJsonValue::Undefined) : entries.at(at).toArray().at(1);
}

void KeptPlaces::setEntry(const QString& list, const QString& name, const QJsonValue& value)
{
    QJsonArray entries = record_.value(list).toArray();
    const qsizetype at = indexOf(entries, name);
    const bool remove = value.isUndefined() || value.isNull();
    if (at < 0 && remove)
        return;
    // Already first with the same value: nothing to move or write.
    if (at == 0 && !remove && entries.at(0).toArray().at(1) == value)
        return;
    if (at >= 0)
        entries.removeAt(at);
    if (!remove)
        entries.prepend(QJsonArray{name, value});
    // The names used longest ago are the ones dropped.
    while (entries.size() > kMaxNames)
        entries.removeLast();
    record_.insert(list, entries);
    changed_ = true;
}

bool KeptPlaces::save()
{
    if (!changed_)
        return true;
    QJsonObject record = record_;
    // The identity is put back into the record, which record_ may lack for a new disc.
    record.insert(kDisc, disc_);
    // This disc first, so the discs stay in the order of use, the last used first.
    QJsonArray discs{record};
    for (const QJsonValue& other : otherDiscs_)
        discs.append(other);
    if (!file_.write(QJsonObject{{kDiscs, discs}})) {
        // A failing save is reported once for this object; later failures only return false.
        if (!toldWriteFailure_) {
            //: %1: the file; %2: the system's reason.
            tell(QCoreApplication::translate("KeptPlaces", "the places cannot be kept in \"%1\": %2").arg(file_.path(), file_.error()));
            toldWriteFailure_ = true;
        }
        return false;
    }
    // On failure changed_ stays true, so the next save tries again.
    changed_ = false;
    return true;
}
