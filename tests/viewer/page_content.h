#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

#include <memory>

class TForm1;

// What the page tests share: files for their own content trees, at native
// paths.
namespace PageContent {

// Writes the bytes, creating the folder.
void writeFile(const QString& path, const QByteArray& bytes);
// A picture of one colour, in the format its extension names (".jpg", ".bmp").
void writePicture(const QString& path, QSize size, QColor colour);
// A quiet tone of the given length as MP3; 16 kHz mono keeps a long one quick
// to make.
void writeToneMp3(const QString& path, double seconds);

}
