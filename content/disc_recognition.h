#pragma once

#include <QString>
#include <QStringList>

// What tells the content tree apart from any other folder: the programs'
// start looks for it in the working directory and on mounted media.
namespace Content {

// Whether the folder is the disc: it holds the three content folders and the
// two list files (names compared without regard to case). A worn disc whose
// pictures or sounds fail still counts, so it can be used and checked.
bool holdsDisc(const QString& folder);

// The same for a listing (an image's): the paths of its folders and of its
// files, relative, separated by '/'.
bool listingHoldsDisc(const QStringList& folders, const QStringList& files);

// Whether the folder holds anything of the content tree at its top: one of
// the content folders, the intro sound or a lesson file. A folder that holds
// none of it cannot be where the programs were meant to run.
bool holdsContent(const QString& folder);

}
