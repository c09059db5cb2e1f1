#pragma once

#include <QString>

// Disc images of a folder, made by the tests: ISO 9660 images by xorriso,
// and raw images (2352-byte sectors) with their cue sheets written here from
// an ISO image's sectors. A failure fails the test.
namespace DiscImages {

enum class Kind {
    JolietRockRidge,   // .iso with both extensions: the names as written
    Level1,            // .iso without either: upper-case names with ";1", 31 characters at most
    RawMode1,          // .bin of mode 1 sectors, and its .cue
    RawMode2Form1,     // .bin of mode 2 form 1 sectors (with subheaders), and its .cue
};

const char* name(Kind kind);

// Writes the image of folder tree as image (for the raw kinds image is the
// .bin; the .cue goes beside it, named after it). volume: the volume's name.
void make(const QString& tree, const QString& image, Kind kind, const QString& volume = QStringLiteral("KESTRUN"));

// The raw image of an ISO image: each 2048-byte sector in a 2352-byte one
// (sync, header with its address and mode, for mode 2 the subheader, the
// data, the error codes left zero), and the cue sheet naming it.
void writeRaw(const QString& iso, const QString& bin, int mode);

// The cue sheet beside bin, for its sectors' mode.
QString cueOf(const QString& bin);

}
