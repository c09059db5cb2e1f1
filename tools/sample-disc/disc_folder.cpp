#include "disc_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

DiscFolder::DiscFolder(QString root)
    : root_(std::move(root))
{
}

QString DiscFolder::prepare(const QString& name) const
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = QDir(root_).filePath(relative);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create folder " + folder.toStdString());
    return path;
}

void DiscFolder::write(const QString& name, const QByteArray& bytes, const QString& note)
{
    const QString path = prepare(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    QMutexLocker guard(&lock_);
    entries_.push_back({name, bytes.size(), note});
}

void DiscFolder::recordWritten(const QString& name, const QString& note)
{
    const QString path = prepare(name);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        throw std::runtime_error("the encoder wrote nothing to " + path.toStdString());
    QMutexLocker guard(&lock_);
    entries_.push_back({name, info.size(), note});
}

std::vector<DiscFolder::Entry> DiscFolder::entries() const
{
    QMutexLocker guard(&lock_);
    std::vector<Entry> sorted = entries_;
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return sorted;
}
