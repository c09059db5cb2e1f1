#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

// The header of a RIFF WAVE file: how its sound is coded and where it lies.
//
// Discs saved space with WAV files holding IMA or Microsoft ADPCM, or MP3.
// GStreamer's WAV parser times ADPCM from a byte rate it works out wrongly
// (it counts the bytes of a block, not its samples, so it plays the sound in
// half its time), and it leaves MP3 in a WAV untimed. The device therefore
// reads such files itself: the header gives the blocks and the true length.
namespace WaveFile {

enum Tag : std::uint16_t {
    Pcm = 0x0001,
    MsAdpcm = 0x0002,
    Float = 0x0003,
    ALaw = 0x0006,
    MuLaw = 0x0007,
    ImaAdpcm = 0x0011,
    MpegAudio = 0x0050, // layer 1 or 2
    Mp3 = 0x0055,
    Extensible = 0xFFFE,
};

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int rate = 0;                  // samples a second, per channel
    int bytesPerSecond = 0;        // as the header claims it
    int blockAlign = 0;
    int bitsPerSample = 0;
    QByteArray extra;              // the bytes after the format's size field
    std::optional<std::int64_t> factSamples;
    std::int64_t dataOffset = 0;   // of the sound's first byte in the file
    std::int64_t dataSize = 0;     // as much as the file holds of it

    bool isAdpcm() const { return tag == MsAdpcm || tag == ImaAdpcm; }
    bool isMpeg() const { return tag == Mp3 || tag == MpegAudio; }
    // Samples (per channel) in each block of an ADPCM file; 0 for others.
    int samplesPerBlock() const;
    // The playing time of an ADPCM file, from its sample count when it has
    // one (the last block is often padded), else from its whole blocks;
    // empty for other codings.
    std::optional<std::int64_t> adpcmLengthMs() const;
};

// Reads the chunks up to the start of the sound; empty when the bytes are
// not a WAVE file with a format chunk before its data.
std::optional<Format> read(const unsigned char* data, std::size_t size);
std::optional<Format> readFile(const QString& path);

}
