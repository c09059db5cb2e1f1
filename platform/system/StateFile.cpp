#include "StateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace {
const QString kFormatKey = QStringLiteral("format");
const QString kVersionKey = QStringLiteral("version");
}

QString StateFile::folderFor(const QString& program)
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is no place to keep anything: ignored,
    // as the desktop's other programs ignore it.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + u'/' + program);
}

StateFile::StateFile(QString path, QString format, int version)
    : path_(std::move(path))
    , format_(std::move(format))
    , version_(version)
{
}

StateFile::Contents StateFile::read() const
{
    QFile file(path_);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {Outcome::Damaged, {}, file.errorString()};
    if (file.size() > kMaxBytes)
        return {Outcome::Damaged, {}, QStringLiteral("larger than %1 bytes").arg(kMaxBytes)};
    const QByteArray bytes = file.read(kMaxBytes + 1);
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        return {Outcome::Damaged, {}, QStringLiteral("%1 at byte %2").arg(parse.errorString()).arg(parse.offset)};
    if (!document.isObject())
        return {Outcome::Foreign, {}, QStringLiteral("not a JSON object")};
    QJsonObject object = document.object();
    const QString format = object.value(kFormatKey).toString();
    const int version = object.value(kVersionKey).toInt(-1);
    if (format != format_ || version != version_)
        return {Outcome::Foreign, {}, QStringLiteral("format \"%1\" version %2, not \"%3\" version %4")
                                          .arg(format).arg(version).arg(format_).arg(version_)};
    object.remove(kFormatKey);
    object.remove(kVersionKey);
    return {Outcome::Read, object, {}};
}

bool StateFile::write(const QJsonObject& object)
{
    error_.clear();
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder)) {
            error_ = QStringLiteral("cannot make the folder %1").arg(folder);
            return false;
        }
        // A folder made by mkpath has the umask's permissions; the state is
        // the user's own business.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QJsonObject marked = object;
    marked.insert(kFormatKey, format_);
    marked.insert(kVersionKey, version_);
    const QByteArray bytes = QJsonDocument(marked).toJson(QJsonDocument::Compact) + '\n';
    QSaveFile file(path_);
    // No fallback to writing the file in place: a rename or nothing.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error_ = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
