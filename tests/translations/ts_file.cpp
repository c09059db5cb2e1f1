#include "ts_file.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

QString TsMessage::name() const
{
    return context + QStringLiteral(": \"") + source + u'"';
}

QList<TsMessage> readTsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<TsMessage> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            TsMessage message;
            message.context = context;
            message.numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
            while (xml.readNextStartElement()) {
                if (xml.name() == u"source") {
                    message.source = xml.readElementText();
                } else if (xml.name() == u"comment") {
                    message.comment = xml.readElementText();
                } else if (xml.name() == u"translation") {
                    message.type = xml.attributes().value(QStringLiteral("type")).toString();
                    if (message.numerus) {
                        while (xml.readNextStartElement())
                            message.translations << xml.readElementText();
                    } else {
                        message.translations << xml.readElementText();
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages << message;
        }
    }
    if (xml.hasError())
        return {};
    return messages;
}

QStringList untranslated(const QList<TsMessage>& messages)
{
    QStringList gaps;
    for (const TsMessage& m : messages) {
        if (!m.type.isEmpty())
            gaps << m.name() + QStringLiteral(" is ") + m.type;
        else if (m.translations.isEmpty() || m.translations.contains(QString()))
            gaps << m.name() + QStringLiteral(" has an empty translation");
    }
    return gaps;
}

QString updateCopy(const QString& tsPath, const QString& copyPath)
{
    QFile::remove(copyPath);
    if (!QFile::copy(tsPath, copyPath))
        return QStringLiteral("cannot copy ") + tsPath;
    QFile::setPermissions(copyPath, QFile::ReadOwner | QFile::WriteOwner);
    // As the update target runs it, but keeping what vanished.
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(KESTRUN_SOURCE_DIR));
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList folders = QStringLiteral(KESTRUN_TEXT_FOLDERS).split(u':');
    lupdate.start(QStringLiteral(LUPDATE_PATH),
                  QStringList{QStringLiteral("-locations"), QStringLiteral("none")} + folders
                      + QStringList{QStringLiteral("-ts"), copyPath});
    if (!lupdate.waitForFinished(120000) || lupdate.exitStatus() != QProcess::NormalExit || lupdate.exitCode() != 0)
        return QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(lupdate.readAll());
    return {};
}
