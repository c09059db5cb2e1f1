#pragma once

#include <QString>

// What tells the content tree apart from any other folder: the programs'
// start looks for it in the working directory and on mounted media.
namespace Content {

// Whether the folder is the disc: it holds the three content folders and the
// two list files (names compared without regard to case). A worn disc whose
// pictures or sounds fail still counts, so it can be used and checked.
bool holdsDisc(const QString& folder);

// Whether the folder holds anything of the content tree at its top: one of
// the content folders, the intro sound or a lesson file. A folder that holds
// none of it cannot be where the programs were meant to run.
bool holdsContent(const QString& folder);

}
