#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

// Files of content trees, written by the tests. A path is native (slashes),
// absolute or relative to the working directory; onDisk() turns a content
// path as the programs name it into one.
namespace ContentFiles {

// The file of a content path ("dorvmatn\\ketab3.rtf") below root.
QString onDisk(const QString& root, const QString& contentPath);

// Writes the bytes, making the folder; a failure fails the test.
void write(const QString& path, const QByteArray& bytes);
// A picture of one colour, in the format its extension names (".jpg", ".bmp").
void writePicture(const QString& path, QSize size, QColor colour);
// Copies a file, making the folder.
void copy(const QString& from, const QString& to);
// Copies every file below one folder into another.
void copyTree(const QString& from, const QString& to);

// What makes a folder the disc: the three content folders and the two list
// files, one row each. upper: the names as a copy made on another system
// may spell them.
void writeDiscSkeleton(const QString& folder, bool upper = false);

}
