#include "mp3_frames.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Mp3Frames {

namespace {

struct Header {
    int version = 0;      // 1 MPEG-1, 2 MPEG-2, 25 MPEG-2.5
    int layer = 0;        // 1, 2, 3
    int kbps = 0;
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
    h.kbps = kbps;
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

// The scan reads through one of two views of the bytes: memory it is given,
// or a file read in chunks where it is looked at. Mapping the file would cost
// a page fault with read-around for every place looked at, far more than
// reading just those places.
class MemoryBytes {
public:
    MemoryBytes(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t size() const { return size_; }
    // n bytes from pos, or nullptr past the end.
    const unsigned char* at(std::size_t pos, std::size_t n) { return pos + n <= size_ ? data_ + pos : nullptr; }

private:
    const unsigned char* data_;
    std::size_t size_;
};

class FileBytes {
public:
    // The size bytes from offset on.
    FileBytes(int fd, std::size_t offset, std::size_t size) : fd_(fd), offset_(offset), size_(size) {}
    std::size_t size() const { return size_; }
    const unsigned char* at(std::size_t pos, std::size_t n)
    {
        if (pos + n > size_ || n > kChunk)
            return nullptr;
        if (pos < start_ || pos + n > start_ + filled_) {
            // A scan that walks on past what it has read gets a long stretch;
            // one that jumps (the rate probes look at a few frames each, the
            // tags at the ends a few bytes) a short one: copying long
            // stretches it never looks at made up most of an open's scan.
            const bool walking = filled_ > 0 && pos >= start_ && pos <= start_ + filled_ + kShort;
            const std::size_t want = std::max(n, walking ? kChunk : kShort);
            if (want > capacity_) {
                // Not zero-filled: the read fills what is looked at.
                buffer_.reset(new unsigned char[want]);
                capacity_ = want;
            }
            filled_ = 0;
            const ssize_t got = ::pread(fd_, buffer_.get(), std::min(want, size_ - pos), off_t(offset_ + pos));
            if (got < ssize_t(n))
                return nullptr;
            start_ = pos;
            filled_ = std::size_t(got);
        }
        return buffer_.get() + (pos - start_);
    }

private:
    // Large enough for runs of frames, small enough to stay in the cache.
    static constexpr std::size_t kChunk = 64 * 1024;
    static constexpr std::size_t kShort = 8 * 1024;
    int fd_;
    std::size_t offset_;
    std::size_t size_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t start_ = 0;
    std::size_t filled_ = 0;
};

// A frame header at pos whose successor (when the file goes on) is a header of
// the same stream: one lone 0xFFEx pair in audio data is not a frame.
template <class Bytes>
bool confirmedFrame(Bytes& b, std::size_t end, std::size_t pos, Header& h)
{
    const unsigned char* p = pos + 4 <= end ? b.at(pos, 4) : nullptr;
    if (!p || !parseHeader(p, h))
        return false;
    const std::size_t next = pos + std::size_t(h.frameBytes);
    if (next + 4 > end)
        return next <= end;
    const unsigned char* q = b.at(next, 4);
    Header n;
    return q && parseHeader(q, n) && sameStream(h, n);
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

template <class Bytes>
std::size_t id3v2Size(Bytes& b)
{
    const unsigned char* data = b.at(0, 10);
    if (!data || std::memcmp(data, "ID3", 3) != 0)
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

// A constant bit rate is taken as proven when every frame of a few short runs
// spread over the whole file has the first frame's rate; a variable-rate
// encoder changes the rate from frame to frame.
constexpr int kRateProbes = 32;
constexpr int kFramesPerProbe = 8;

// The end of the audio: before an ID3v1 tag and an APEv2 tag at the end.
template <class Bytes>
std::size_t audioEnd(Bytes& b)
{
    std::size_t end = b.size();
    if (const unsigned char* t = end >= 128 ? b.at(end - 128, 3) : nullptr; t && std::memcmp(t, "TAG", 3) == 0)
        end -= 128;
    if (const unsigned char* a = end >= 32 ? b.at(end - 32, 32) : nullptr; a && std::memcmp(a, "APETAGEX", 8) == 0) {
        const std::size_t tag = std::size_t(a[12]) | (std::size_t(a[13]) << 8) | (std::size_t(a[14]) << 16)
            | (std::size_t(a[15]) << 24);
        const bool hasHeader = a[23] & 0x80;
        end -= std::min(end, tag + (hasHeader ? 32 : 0));
    }
    return end;
}

// The frame count of a stream at one bit rate, from its size alone: the
// encoder pads frames so that their average size is exact. Empty when a probe
// finds another rate or loses the stream.
template <class Bytes>
std::optional<std::int64_t> constantRateFrames(Bytes& b, std::size_t end, std::size_t first, const Header& h)
{
    if (end <= first)
        return std::nullopt;
    for (int probe = 0; probe < kRateProbes; ++probe) {
        std::size_t pos = first + (end - first) / kRateProbes * std::size_t(probe);
        Header f;
        const std::size_t limit = std::min(end, pos + 4 * std::size_t(h.frameBytes) + 4);
        while (pos < limit && !(confirmedFrame(b, end, pos, f) && sameStream(f, h)))
            ++pos;
        if (pos >= limit)
            return std::nullopt;
        for (int i = 0; i < kFramesPerProbe && pos + 4 <= end; ++i) {
            const unsigned char* p = b.at(pos, 4);
            if (!p || !parseHeader(p, f) || !sameStream(f, h) || f.kbps != h.kbps)
                return std::nullopt;
            pos += std::size_t(f.frameBytes);
        }
    }
    const double averageBytes = h.samplesPerFrame / 8.0 * h.kbps * 1000.0 / h.sampleRate;
    return std::int64_t(double(end - first) / averageBytes + 0.5);
}

template <class Bytes>
std::optional<Summary> scanBytes(Bytes& b)
{
    const std::size_t size = audioEnd(b);
    std::size_t pos = id3v2Size(b);
    Header first;
    const std::size_t searchEnd = std::min(size, pos + kResyncWindow);
    while (pos < searchEnd && !confirmedFrame(b, size, pos, first))
        ++pos;
    if (pos >= searchEnd)
        return std::nullopt;

    Summary s;
    s.sampleRate = first.sampleRate;
    s.samplesPerFrame = first.samplesPerFrame;
    const std::size_t tagBytes = std::min<std::size_t>(size - pos, 256);
    if (const unsigned char* frame = b.at(pos, tagBytes)) {
        if (auto declared = headerFrameCount(frame, first, tagBytes)) {
            s.frames = *declared;
            s.fromHeader = true;
            return s;
        }
    }
    if (const auto frames = constantRateFrames(b, size, pos, first)) {
        s.frames = *frames;
        s.constantRate = true;
        return s;
    }

    Header h;
    while (pos + 4 <= size) {
        const unsigned char* p = b.at(pos, 4);
        if (p && parseHeader(p, h) && sameStream(h, first)) {
            if (pos + std::size_t(h.frameBytes) > size)
                break; // a cut-off last frame does not play
            ++s.frames;
            pos += std::size_t(h.frameBytes);
            continue;
        }
        // Junk inside the stream or a trailing tag: look for the next frame.
        const std::size_t end = std::min(size, pos + kResyncWindow);
        std::size_t q = pos + 1;
        while (q < end && !confirmedFrame(b, size, q, h))
            ++q;
        if (q >= end || !sameStream(h, first))
            break;
        pos = q;
    }
    if (s.frames == 0)
        return std::nullopt;
    return s;
}

} // namespace

std::int64_t Summary::lengthMs() const
{
    if (sampleRate <= 0)
        return 0;
    return (frames * samplesPerFrame * 1000 + sampleRate / 2) / sampleRate;
}

std::optional<Summary> scan(const unsigned char* data, std::size_t size)
{
    if (!data)
        return std::nullopt;
    MemoryBytes bytes(data, size);
    return scanBytes(bytes);
}

std::optional<Summary> scanFile(const QString& path, std::int64_t offset, std::int64_t size)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<Summary> result;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && offset >= 0 && offset < st.st_size) {
        const std::int64_t rest = st.st_size - offset;
        FileBytes bytes(fd, std::size_t(offset), std::size_t(size < 0 ? rest : std::min(size, rest)));
        result = scanBytes(bytes);
    }
    ::close(fd);
    return result;
}

}
