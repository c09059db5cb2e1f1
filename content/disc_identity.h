#pragma once

#include <QString>

// What tells one disc from another where something is kept for it between
// runs: a SHA-256, in hex, over the name of the content root's folder and
// the bytes of the two list files (each with its name and length; a missing
// one counts as missing). The lists are what a disc is made of to its user,
// lessons and books by key and title, and they are small; the folder's name
// (the volume label a desktop mounts a disc under, or a copy's folder) keeps
// apart two discs that share their lists. The same disc mounted elsewhere
// under the same name keeps its identity; a changed list makes another disc,
// whose keys may no longer name the same files.
namespace Content {

QString discIdentity(const QString& root);

}
