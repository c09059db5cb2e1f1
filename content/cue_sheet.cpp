#include "cue_sheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Content {

namespace {

// The entry of a folder named as given, compared without regard to case.
QString entryInFolder(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.absoluteFilePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(entry);
    }
    return {};
}

}

CueTrack readCueSheet(const QString& cuePath)
{
    CueTrack track;
    QFile file(cuePath);
    if (!file.open(QIODevice::ReadOnly)) {
        track.readable = false;
        track.error = file.errorString();
        return track;
    }
    const QByteArray text = file.read(1 << 20);
    static const QRegularExpression fileLine(QStringLiteral(R"re(^\s*FILE\s+(?:"([^"]*)"|(\S+))\s*(\S*)\s*$)re"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trackLine(QStringLiteral(R"(^\s*TRACK\s+\d+\s+(\S+)\s*$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString dataName;
    QString mode;
    for (const QString& line : QString::fromLocal8Bit(text).split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        if (const QRegularExpressionMatch m = fileLine.match(line); m.hasMatch() && dataName.isEmpty()) {
            dataName = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        } else if (const QRegularExpressionMatch t = trackLine.match(line); t.hasMatch() && !dataName.isEmpty()) {
            mode = t.captured(1).toUpper();
            break;
        }
    }
    if (dataName.isEmpty() || mode.isEmpty()) {
        track.error = QCoreApplication::translate("DiscImage", "it names no file or track");
        return track;
    }
    if (mode == QLatin1String("MODE1/2048")) {
        track.sectorSize = 2048;
    } else if (mode == QLatin1String("MODE1/2352")) {
        track.sectorSize = 2352;
        track.dataOffset = 16;
    } else if (mode == QLatin1String("MODE2/2352")) {
        track.sectorSize = 2352;
        track.dataOffset = 24;
    } else {
        //: %1: the track's mode as the cue sheet names it ("AUDIO").
        track.error = QCoreApplication::translate("DiscImage", "its first track is not a data track (%1)").arg(mode);
        return track;
    }
    // A sheet written on Windows may name the file with a folder of its own.
    const QString name = QFileInfo(QString(dataName).replace(u'\\', u'/')).fileName();
    const QString folder = QFileInfo(cuePath).absolutePath();
    track.dataFile = entryInFolder(folder, name);
    if (track.dataFile.isEmpty()) {
        //: %1: the file the cue sheet names.
        track.error = QCoreApplication::translate("DiscImage", "the file it names, %1, is not beside it").arg(name);
    }
    return track;
}

QString cueBeside(const QString& binPath)
{
    const QFileInfo bin(binPath);
    return entryInFolder(bin.absolutePath(), bin.completeBaseName() + QStringLiteral(".cue"));
}

}
