#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <QString>

// The playing time of an MPEG-1/2 program stream, from its packet headers.
// GStreamer's program-stream demuxer estimates the duration from the clock
// references near the file's end and comes out short by the last pictures;
// a media device reports the length at open, so it is counted here: from the
// first presentation time of each stream, the video runs for its pictures at
// the sequence's frame rate and the audio for its MPEG audio frames. Nothing
// is decoded.
namespace MpegProgramStream {

std::optional<std::int64_t> lengthMs(const unsigned char* data, std::size_t size);
std::optional<std::int64_t> lengthMsOfFile(const QString& path);

}
