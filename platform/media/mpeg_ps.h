#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <QString>

// The timing of an MPEG-1/2 program stream, from its packet headers.
// Nothing is decoded.
//
// GStreamer's program-stream demuxer estimates the duration from the clock
// references near the file's end and comes out short by the last pictures;
// a media device reports the length at open, so it is counted here: from the
// first presentation time of each stream, the video runs for its pictures at
// the sequence's frame rate and the audio for its MPEG audio frames.
//
// The demuxer counts its time from the first clock reference, while muxers
// put the first picture anywhere up to half a second after it; and it seeks
// to the pack whose clock reference is the target, past the data of the
// pictures shown there, which are muxed ahead of their time and decode only
// from the key picture before them. Both distances are read here too.
namespace MpegProgramStream {

struct Timing {
    std::int64_t lengthMs = 0;   // first time stamp to the end of the last picture or sound
    std::int64_t startMs = 0;    // first time stamp after the first clock reference
    std::int64_t seekLeadMs = 0; // how long before its time a picture's data may begin, key picture included
};

std::optional<Timing> timing(const unsigned char* data, std::size_t size);
std::optional<Timing> timingOfFile(const QString& path);

}
