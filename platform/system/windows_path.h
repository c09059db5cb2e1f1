#pragma once

#include <QString>

// Windows-style file names on a POSIX file system. The programs name their
// files as relative paths with backslash separators, resolved against the
// working directory by a case-insensitive file system. Here the separators
// become '/', and on a case-sensitive file system every component is looked
// up without regard to case, so a copied tree with upper-case names still works.
namespace WindowsPath {

// The path with '/' separators, joined to the working directory when relative.
// No file system access: this is the name messages show.
QString fullPath(const QString& path);

// The existing file or folder that the path names, matched case-insensitively
// component by component where the exact name does not exist. When nothing
// matches, returns fullPath(path) so the caller's open fails with the system's
// own reason.
QString resolve(const QString& path);

// The extension without its dot ("" when the last component has none), as the
// name is written.
QString extension(const QString& path);

}
