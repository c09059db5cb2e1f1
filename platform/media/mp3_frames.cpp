#include "mp3_frames.h"

#include <QFile>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Mp3Frames {

namespace {

struct Header {
    int version = 0;      // 1 MPEG-1, 2 MPEG-2, 25 MPEG-2.5
    int layer = 0;        // 1, 2, 3
    int sampleRate = 0;
    int samplesPerFrame = 0;
    int frameBytes = 0;
    bool mono = false;
};

// Kilobits per second by [version is MPEG-1 ? 0 : 1][layer - 1][index].
constexpr int kBitrates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
};
constexpr int kSampleRates[3] = {44100, 48000, 32000};

// Decodes a 4-byte frame header; free-format frames (bit rate index 0) are
// refused because their size cannot be known from the header.
bool parseHeader(const unsigned char* p, Header& h)
{
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return false;
    const int versionBits = (p[1] >> 3) & 3;
    const int layerBits = (p[1] >> 1) & 3;
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    h.layer = 4 - layerBits;
    const int divisor = h.version == 1 ? 1 : h.version == 2 ? 2 : 4;
    h.sampleRate = kSampleRates[rateIndex] / divisor;
    const int kbps = kBitrates[h.version == 1 ? 0 : 1][h.layer - 1][bitrateIndex];
    const int padding = (p[2] >> 1) & 1;
    h.mono = (p[3] >> 6) == 3;
    if (h.layer == 1) {
        h.samplesPerFrame = 384;
        h.frameBytes = (12 * kbps * 1000 / h.sampleRate + padding) * 4;
    } else if (h.layer == 2 || h.version == 1) {
        h.samplesPerFrame = 1152;
        h.frameBytes = 144 * kbps * 1000 / h.sampleRate + padding;
    } else {
        h.samplesPerFrame = 576;
        h.frameBytes = 72 * kbps * 1000 / h.sampleRate + padding;
    }
    return h.frameBytes >= 4;
}

bool sameStream(const Header& a, const Header& b)
{
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

std::uint32_t be32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// A frame header at pos whose successor (when the file goes on) is a header of
// the same stream: one lone 0xFFEx pair in audio data is not a frame.
bool confirmedFrame(const unsigned char* data, std::size_t size, std::size_t pos, Header& h)
{
    if (pos + 4 > size || !parseHeader(data + pos, h))
        return false;
    const std::size_t next = pos + std::size_t(h.frameBytes);
    if (next + 4 > size)
        return next <= size;
    Header n;
    return parseHeader(data + next, n) && sameStream(h, n);
}

// Offset from the frame start of a Layer III side-info-following Xing/Info tag.
std::size_t xingOffset(const Header& h)
{
    if (h.version == 1)
        return h.mono ? 4 + 17 : 4 + 32;
    return h.mono ? 4 + 9 : 4 + 17;
}

// The frame count an Xing/Info or VBRI header in the first frame declares.
std::optional<std::int64_t> headerFrameCount(const unsigned char* frame, const Header& h, std::size_t available)
{
    const std::size_t x = xingOffset(h);
    if (h.layer == 3 && x + 12 <= available
        && (std::memcmp(frame + x, "Xing", 4) == 0 || std::memcmp(frame + x, "Info", 4) == 0)) {
        const std::uint32_t flags = be32(frame + x + 4);
        if (flags & 1)
            return be32(frame + x + 8);
        return std::nullopt;
    }
    constexpr std::size_t vbri = 4 + 32;
    if (vbri + 18 <= available && std::memcmp(frame + vbri, "VBRI", 4) == 0)
        return be32(frame + vbri + 14);
    return std::nullopt;
}

std::size_t id3v2Size(const unsigned char* data, std::size_t size)
{
    if (size < 10 || std::memcmp(data, "ID3", 3) != 0)
        return 0;
    const unsigned char* s = data + 6;
    if ((s[0] | s[1] | s[2] | s[3]) & 0x80)
        return 0;
    std::size_t tag = 10 + ((std::size_t(s[0]) << 21) | (std::size_t(s[1]) << 14) | (std::size_t(s[2]) << 7) | s[3]);
    if (data[5] & 0x10)
        tag += 10; // footer
    return tag;
}

// How far past a broken frame we look for the stream to go on.
constexpr std::size_t kResyncWindow = 64 * 1024;

} // namespace

std::int64_t Summary::lengthMs() const
{
    if (sampleRate <= 0)
        return 0;
    return (frames * samplesPerFrame * 1000 + sampleRate / 2) / sampleRate;
}

std::optional<Summary> scan(const unsigned char* data, std::size_t size)
{
    std::size_t pos = id3v2Size(data, size);
    Header first;
    const std::size_t searchEnd = std::min(size, pos + kResyncWindow);
    while (pos < searchEnd && !confirmedFrame(data, size, pos, first))
        ++pos;
    if (pos >= searchEnd)
        return std::nullopt;

    Summary s;
    s.sampleRate = first.sampleRate;
    s.samplesPerFrame = first.samplesPerFrame;
    if (auto declared = headerFrameCount(data + pos, first, size - pos)) {
        s.frames = *declared;
        s.fromHeader = true;
        return s;
    }

    Header h;
    while (pos + 4 <= size) {
        if (parseHeader(data + pos, h) && sameStream(h, first)) {
            if (pos + std::size_t(h.frameBytes) > size)
                break; // a cut-off last frame does not play
            ++s.frames;
            pos += std::size_t(h.frameBytes);
            continue;
        }
        // Junk inside the stream or a trailing tag: look for the next frame.
        const std::size_t end = std::min(size, pos + kResyncWindow);
        std::size_t p = pos + 1;
        while (p < end && !confirmedFrame(data, size, p, h))
            ++p;
        if (p >= end || !sameStream(h, first))
            break;
        pos = p;
    }
    if (s.frames == 0)
        return std::nullopt;
    return s;
}

std::optional<Summary> scanFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return std::nullopt;
    }
    const std::size_t size = std::size_t(st.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED)
        return std::nullopt;
    // Frames lie a few hundred bytes apart, so the read-ahead would pull in
    // every page anyway; for a cached file this only maps it.
    ::madvise(map, size, MADV_SEQUENTIAL);
    auto result = scan(static_cast<const unsigned char*>(map), size);
    ::munmap(map, size);
    return result;
}

}
