#pragma once

#include <QString>

// The cue sheet of a raw disc image: which file holds the first track and
// how its sectors are laid out.
namespace Content {

struct CueTrack {
    QString dataFile;     // absolute; "" when the sheet names none
    int sectorSize = 0;   // 2048 (cooked) or 2352 (raw)
    int dataOffset = 0;   // where a sector's 2048 data bytes begin: 0, 16 (mode 1), 24 (mode 2 form 1)
    QString error;        // why the sheet cannot be used; "" when it can
    bool readable = true; // false: the sheet itself could not be read (error says why)
};

// Reads the sheet: its first FILE and first TRACK (MODE1/2048, MODE1/2352,
// MODE2/2352). The data file's name is found beside the sheet without regard
// to case, as copies made on other systems spell it.
CueTrack readCueSheet(const QString& cuePath);

// The cue sheet beside a .bin file (the same name, ending .cue in any case),
// "" when there is none.
QString cueBeside(const QString& binPath);

}
