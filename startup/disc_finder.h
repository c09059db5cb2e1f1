#pragma once

#include <QStringList>

// Looking for the disc on mounted media, for a program started somewhere that
// holds none of it (from a desktop menu, in the home folder).
namespace Startup {

// Where to look: the folders of KESTRUN_DISC_SEARCH (separated by ':') when it
// is set, else /media (where desktops and /etc/fstab mount discs and sticks),
// /run/media/<user> (the same on some systems) and /mnt.
QStringList discSearchRoots();

// The discs (see Content::holdsDisc) among each root, its folders and theirs
// (/media/cdrom, /media/<user>/<label>), each once however many ways lead to
// it, as canonical paths in the order found. Nothing below a disc is searched.
QStringList findDiscs(const QStringList& roots);

}
