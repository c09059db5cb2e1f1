#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A Qt Linguist file as the translation tests read it.
struct TsMessage {
    QString context;
    QString source;
    QString comment;            // the disambiguation, "" when none
    QString type;               // the translation's type: "", "unfinished", "vanished", "obsolete"
    QStringList translations;   // one, or one per plural form
    bool numerus = false;

    QString name() const;       // "Context: source" for a failure's message
};

// Empty when the file cannot be read or is not well-formed.
QList<TsMessage> readTsFile(const QString& path);

// The messages that lack a finished translation, each with why: unfinished
// (new in the sources, or never translated), vanished or obsolete (gone from
// the sources), or a form left empty.
QStringList untranslated(const QList<TsMessage>& messages);

// The file brought up to date with the sources by lupdate, in a copy at
// copyPath: texts new in the sources come in unfinished, texts gone from
// them stay as vanished. Returns lupdate's output when it fails, else "".
QString updateCopy(const QString& tsPath, const QString& copyPath);
