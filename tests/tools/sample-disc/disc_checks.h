#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Small readers for the checks on a generated disc, one per kind of file.
// They stand in for the programs' own loaders until those exist, and are
// kept apart so each can be swapped for its loader.
namespace DiscChecks {

// The on-disk path of a content name ("dorv\s01.jpg") below root.
QString onDisk(const QString& root, const QString& name);

struct Picture {
    QString error; // empty when the picture decoded
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = false;
};
// Decodes the whole JPEG through libjpeg.
Picture readJpeg(const QString& path);
// Reads a Windows bitmap; it must carry the "BM" signature.
Picture readBitmap(const QString& path);

struct Row {
    QString key;
    QString value;
};
// A list file: code page 1256, one row a line, key before the first "=".
std::vector<Row> parseList(const QByteArray& bytes);

struct Media {
    QString error;
    double seconds = 0;
    QStringList streams; // caps names: "audio/mpeg", "video/mpeg", ...
    QString container;
};
// Opens the file through GStreamer's discoverer.
Media discover(const QString& path);

// The text of an RTF file's \'xx escapes, decoded from code page 1256.
QString rtfEscapedText(const QByteArray& rtf);

// True when text holds letters of the Arabic script.
bool hasArabicLetters(const QString& text);

}
