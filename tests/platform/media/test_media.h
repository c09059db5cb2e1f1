#pragma once

#include <QString>

#include <cstdint>

// Media files for the tests, made by GStreamer's encoders on first use and
// kept in the build tree, so every test process after the first reuses them.
namespace TestMedia {

enum class Kind {
    ToneCbr1s,        // 1 s, 128 kbit/s constant, no Xing header
    ToneCbr2s,
    ToneCbrXing1s,    // with an Info/Xing header
    TicksVbr1s,       // variable bit rate, no Xing header
    TicksVbrXing1s,
    ToneCbr3min,
    TicksVbr3min,
    TicksVbrXing3min,
    Wav1s,
    MpegRedWithAudio1s,   // MPEG-1 program stream, solid red 352 x 288, MP2 audio
    MpegGreenVideoOnly1s,
};

struct Info {
    const char* name;
    double seconds; // the duration that was encoded
};
Info info(Kind kind);

// Full path of the file, generated when it does not exist yet.
QString path(Kind kind);

// A folder for files a test makes itself (removed at exit).
QString scratchDir();

// The playing time of a file measured by decoding all of it.
std::int64_t decodedDurationMs(const QString& path);

// Threads, open file descriptors and resident memory of this process.
int threadCount();
int openFdCount();
std::int64_t residentKb();

}
