#pragma once

#include "wave_file.h"

#include <QString>

struct _GstElement;

// A GStreamer source for the WAV codings GStreamer's WAV parser mistimes
// (see wave_file.h): an appsrc handing on the file's sound in place of the
// parser. ADPCM goes out in whole blocks, each stamped with the time of its
// first sample, so the decoder plays every sample at its time and a seek
// starts at the block holding the target. MPEG audio goes out as the bytes
// it is, for GStreamer's MPEG audio parser to time and seek as in an MP3
// file.
namespace WaveSource {

// Whether make() serves the format.
bool serves(const WaveFile::Format& format);

// A new, floating source over the file's sound; nullptr when the file cannot
// be opened.
_GstElement* make(const QString& path, const WaveFile::Format& format);

}
