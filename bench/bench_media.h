#pragma once

#include <QString>

// MP3 and MPEG files the benchmarks measure, written once into the build's
// bench-media folder through GStreamer encoders.
namespace BenchMedia {

// Runs a gst-launch style pipeline until its end; false on an error.
bool runToEnd(const QString& launch);

// A three-minute MP3 (constant bit rate over a sine, or variable bit rate
// without a Xing header over ticks), or a longer one made of copies of its
// frames (encoding an hour would take minutes). minutes is 3 or a multiple.
QString mp3(bool vbr, int minutes);

// A 5 s MPEG-1 program stream (352 x 288 at 25 pictures a second, MP2
// sound) muxed as the sample disc's video clips are.
QString mpeg();

}
