#pragma once

#include <QString>

#include <cstdint>

// Media files for the tests, made by GStreamer's encoders on first use and
// kept in the build tree, so every test process after the first reuses them.
// Every test that links this plays through the clocked null audio sink: CI
// machines have no sound.
namespace TestMedia {

enum class Kind {
    ToneCbr1s,        // 1 s, 128 kbit/s constant, no Xing header
    ToneCbr1500ms,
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

// A quiet 330 Hz tone as a small MP3 (16 kHz mono, 32 kbit/s, quick to make
// even for minutes), written to path; on failure, says why in *why.
bool writeQuietTone(const QString& path, double seconds, QString* why = nullptr);

// Threads, open file descriptors (all, or those open on files of the given
// name) and resident memory of this process.
int threadCount();
int openFdCount();
int openFilesNamed(const QString& fileName);
std::int64_t residentKb();

}
