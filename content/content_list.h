#pragma once

#include <QList>
#include <QString>

// Every file the two programs read, named as the programs name them: the one
// list that the disc check, the search for the disc and the tests go by.
namespace Content {

// How a file is read: the loading operation that reads it.
enum class FileKind {
    Picture,   // Load picture (Windows bitmap or JPEG)
    List,      // Load list
    RichText,  // Load rich text (RTF, else plain text)
    Media,     // Open media (MP3, WAVE, MPEG)
};

struct ListedFile {
    QString path;   // "dorvtarh\tarh1.bmp"
    FileKind kind;
};

// A set of files named by the keys of a list file: prefix + key + suffix.
struct KeyedFiles {
    QString list;    // the list file whose keys name them
    QString prefix;
    QString suffix;
    FileKind kind;
};

// The files with fixed names, in the order the programs first read them
// (the viewer's, then the launcher's). The viewer program file itself is not
// among them: it is started, not read.
const QList<ListedFile>& fixedFiles();

// The lesson audio ("KERIV " + key + ".mp3", keys of "dorvmatn\navarha.txt")
// and the book texts ("dorvmatn\ketab" + key + ".rtf", keys of
// "dorvmatn\listketab.txt").
const QList<KeyedFiles>& keyedFiles();

}
