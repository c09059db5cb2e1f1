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

// Whether the folder is the disc: it holds the three content folders and the
// two list files (names compared without regard to case). A worn disc whose
// pictures or sounds fail still counts, so it can be used and checked.
bool holdsDisc(const QString& folder);

// Whether the folder holds anything of the content tree at its top: one of
// the content folders, the intro sound or a lesson file. A folder that holds
// none of it cannot be where the programs were meant to run.
bool holdsContent(const QString& folder);

}
