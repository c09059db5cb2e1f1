#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

// Media files for the tests, made by GStreamer's encoders and kept in the
// build tree: all of them before the tests run (make_test_media, the CTest
// fixture "test_media"), or by the first test program run alone that needs
// one.
namespace TestMedia {

// Starts GStreamer as the programs start it and makes every media device
// play through the clocked null audio output: CI machines have no sound.
// Once is enough; again does nothing. Every test program that plays media
// calls it before its first device opens (a content tree's environment
// does, and so does every program that uses what this file makes).
void startSilentMedia();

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
    // 4 s program streams of a white bar scrolling over black (see
    // barFrameIndex()) with MP2 audio; the video carries one sequence header.
    MpegBarDisc4s,        // muxed as the sample disc does: clock and time stamps start together
    MpegBarMplex4s,       // the first picture 240 ms after the clock's start
    MpegBarPsmux4s,       // MPEG-2 packs; GStreamer's demuxer misreads its start as 470 ms in
    // 3.047 s of a 440 Hz tone, 22,050 Hz mono, coded in WAV files; all but
    // the A-law one with a "fact" chunk of 67,188 samples.
    ALawWav3s,
    ImaAdpcmWav3s,        // 1,024-byte blocks of 2,041 samples, the last one padded
    MsAdpcmWav3s,         // 1,024-byte blocks of 2,036 samples
    Mp3Wav3s,             // format tag 0x55, 32 kbit/s
};

struct Info {
    const char* name;
    double seconds; // the duration that was encoded
};
Info info(Kind kind);

// Full path of the file, generated when it does not exist yet.
QString path(Kind kind);
// Makes the file unless it exists, under a lock that other test processes
// share, and checks that it decodes whole before anyone can open it; a bad
// result is made again, twice at most. False, with the reason, when it
// could not be made.
bool make(Kind kind, QString* why);
constexpr Kind kAllKinds[] = {
    Kind::ToneCbr1s, Kind::ToneCbr1500ms, Kind::ToneCbr2s, Kind::ToneCbrXing1s, Kind::TicksVbr1s,
    Kind::TicksVbrXing1s, Kind::ToneCbr3min, Kind::TicksVbr3min, Kind::TicksVbrXing3min, Kind::Wav1s,
    Kind::MpegRedWithAudio1s, Kind::MpegGreenVideoOnly1s, Kind::MpegBarDisc4s, Kind::MpegBarMplex4s,
    Kind::MpegBarPsmux4s, Kind::ALawWav3s, Kind::ImaAdpcmWav3s, Kind::MsAdpcmWav3s, Kind::Mp3Wav3s,
};

// The fields of a WAV file's format chunk, as a writer fills them.
struct WaveFormat {
    quint16 tag = 1; // PCM
    int channels = 1;
    int rate = 22050;
    int bytesPerSecond = 44100;
    int blockAlign = 2;
    int bitsPerSample = 16;
    QByteArray extra; // written after a size field when not empty
    std::optional<quint32> factSamples;
};
// Writes a RIFF WAVE file around the coded sound.
bool writeWave(const QString& path, const WaveFormat& format, const QByteArray& data);

// The bar clips' pictures: frame n shows the bar's left edge 3 n pixels left
// of the picture's left edge, wrapping round. The frame number a decoded
// picture shows, or -1 when it shows no bar.
constexpr int kBarFramesPerSecond = 25;
int barFrameIndex(const QImage& picture);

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
