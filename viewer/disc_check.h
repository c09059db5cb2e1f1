#pragma once

#include "content/content_list.h"

#include <QList>
#include <QString>

// The disc check: every file of the content list read in the working
// directory by the programs' own loaders, so a worn disc or a bad copy shows
// all its faults at once instead of one error box at a time. Pictures are
// decoded whole, media opened and their length read (nothing is played),
// texts read as their views read them, lists parsed. Nothing is written.
namespace DiscCheck {

enum class Status { Sound, Missing, Damaged };

// One file to read. A keyed name whose key leads outside the content root
// names no file: nameError holds the error the program would show.
struct Item {
    QString name;
    Content::FileKind kind;
    QString nameError;
};

struct Result {
    QString name;    // as the programs name it: "dorv\s07.jpg"
    QString found;   // the file read, relative to the content root; "" when none
    Status status = Status::Sound;
    QString detail;  // what was read ("640 x 480"), else the error the program would show
};

// The fixed files, then the files the two lists' rows name, each once, in
// that order. Blank rows name no file; a list that cannot be read names none.
QList<Item> items();

// Reads one file as the programs do.
Result check(const Item& item);

// "ok", "MISSING", "DAMAGED".
QString statusWord(Status status);

}
