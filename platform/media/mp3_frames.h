#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <QString>

// The exact playing time of an MPEG audio stream, read from its frame headers
// alone. GStreamer reports an MP3's duration only after playing part of it
// (and for variable bit rates its estimate is far off), while a media device
// must know its length as soon as the file is open.
namespace Mp3Frames {

struct Summary {
    std::int64_t frames = 0;        // audio frames (an Xing/Info/VBRI frame not counted)
    int sampleRate = 0;
    int samplesPerFrame = 0;
    bool fromHeader = false;        // frame count taken from an Xing/Info/VBRI header
    bool constantRate = false;      // frame count from the size of a one-rate stream
    std::int64_t lengthMs() const;
};

// Scans the bytes of an MPEG audio file: skips a leading ID3v2 tag, finds the
// first frame confirmed by the next one, and takes the frame count from an
// Xing/Info or VBRI header when the first frame carries one. A stream whose
// frames, probed in short runs across the file, all have one bit rate is
// counted from its size (exact to a frame). Otherwise it hops from header to
// header counting complete frames, resynchronising over junk. Nothing is
// decoded. Empty when no MPEG audio frame is found.
std::optional<Summary> scan(const unsigned char* data, std::size_t size);

// The same over a file, or size bytes of it from offset on (all the rest when
// size is negative), reading only the stretches the scan looks at.
std::optional<Summary> scanFile(const QString& path, std::int64_t offset = 0, std::int64_t size = -1);

}
