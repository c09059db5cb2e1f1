#include "mpeg_ps.h"

#include "mp3_frames.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace MpegProgramStream {

namespace {

constexpr std::int64_t kNoPts = -1;

// 90 kHz ticks of a 33-bit time stamp, as marked in PES headers.
std::int64_t readPts(const unsigned char* p)
{
    return (std::int64_t(p[0] & 0x0E) << 29) | (std::int64_t(p[1]) << 22) | (std::int64_t(p[2] & 0xFE) << 14)
        | (std::int64_t(p[3]) << 7) | (p[4] >> 1);
}

// Where the payload of a PES packet body starts, and its time stamp if any.
std::size_t payloadStart(const unsigned char* body, std::size_t len, std::int64_t& pts)
{
    pts = kNoPts;
    if (len >= 3 && (body[0] & 0xC0) == 0x80) { // MPEG-2 PES header
        const std::size_t header = 3 + body[2];
        if ((body[1] & 0x80) && len >= 8)
            pts = readPts(body + 3);
        return std::min(header, len);
    }
    std::size_t i = 0; // MPEG-1: stuffing, buffer size, time stamps
    while (i < len && body[i] == 0xFF)
        ++i;
    if (i < len && (body[i] & 0xC0) == 0x40)
        i += 2;
    if (i >= len)
        return len;
    if ((body[i] & 0xF0) == 0x20) {
        if (i + 5 <= len)
            pts = readPts(body + i);
        return std::min(i + 5, len);
    }
    if ((body[i] & 0xF0) == 0x30) {
        if (i + 10 <= len)
            pts = readPts(body + i);
        return std::min(i + 10, len);
    }
    return i + 1; // 0x0F: no time stamps
}

constexpr double kFrameRates[16] = {0, 24000.0 / 1001, 24, 25, 30000.0 / 1001, 30, 50, 60000.0 / 1001, 60};

struct VideoCount {
    std::int64_t pictures = 0;
    double frameRate = 0;
    std::uint32_t window = 0xFFFFFFFF; // the last bytes seen, across packets
    int sinceSequence = -1;            // bytes after a sequence header start code
    int sincePicture = -1;             // bytes after a picture start code
    std::int64_t sinceIntra = -1;      // pictures since the last intra-coded one
    std::int64_t longestRun = 0;       // the most pictures from one intra-coded picture to the next

    void feed(const unsigned char* p, std::size_t n)
    {
        std::size_t i = 0;
        while (i < n) {
            // Only the byte after a 01 can end a start code, and only a header
            // field in reach needs the bytes after it: skip to the next 01,
            // keeping the last bytes before it for a code that spans packets.
            if (sinceSequence < 0 && sincePicture < 0 && (window & 0xFF) != 0x01) {
                const auto* one = static_cast<const unsigned char*>(std::memchr(p + i, 0x01, n - i));
                const std::size_t end = one ? std::size_t(one - p) + 1 : n;
                for (std::size_t k = std::max(i, end >= 4 ? end - 4 : 0); k < end; ++k)
                    window = (window << 8) | p[k];
                i = end;
                continue;
            }
            step(p[i++]);
        }
    }

    // One byte of the stream: a start code that ends here, or a header field.
    void step(unsigned char byte)
    {
        window = (window << 8) | byte;
        if (sinceSequence >= 0 && ++sinceSequence == 4) {
            frameRate = kFrameRates[byte & 0x0F];
            sinceSequence = -1;
        }
        // The picture coding type follows the 10-bit temporal reference.
        if (sincePicture >= 0 && ++sincePicture == 2) {
            if (((byte >> 3) & 7) == 1) {
                longestRun = std::max(longestRun, sinceIntra);
                sinceIntra = 0;
            }
            sincePicture = -1;
        }
        if ((window & 0xFFFFFF00) != 0x00000100)
            return;
        if ((window & 0xFF) == 0x00) {
            ++pictures;
            if (sinceIntra >= 0)
                ++sinceIntra;
            sincePicture = 0;
        } else if ((window & 0xFF) == 0xB3 && frameRate == 0) {
            sinceSequence = 0;
        }
    }
};

// The system clock reference of a pack header's body, in 90 kHz ticks.
std::int64_t readScr(const unsigned char* p, bool mpeg2)
{
    if (!mpeg2)
        return readPts(p);
    return (std::int64_t((p[0] >> 3) & 7) << 30) | (std::int64_t(p[0] & 3) << 28) | (std::int64_t(p[1]) << 20)
        | (std::int64_t((p[2] >> 3) & 0x1F) << 15) | (std::int64_t(p[2] & 3) << 13) | (std::int64_t(p[3]) << 5)
        | (p[4] >> 3);
}

} // namespace

std::optional<Timing> timing(const unsigned char* data, std::size_t size)
{
    std::int64_t audioPts = kNoPts, videoPts = kNoPts;
    std::int64_t firstScr = kNoPts, scr = kNoPts;
    std::int64_t lag = 0; // the most a time stamp runs ahead of the clock reference before it
    int audioId = -1, videoId = -1;
    std::vector<unsigned char> audio;
    VideoCount video;

    std::size_t pos = 0;
    while (pos + 6 <= size) {
        if (!(data[pos] == 0 && data[pos + 1] == 0 && data[pos + 2] == 1)) {
            ++pos;
            continue;
        }
        const unsigned char code = data[pos + 3];
        if (code == 0xB9) // end of program stream
            break;
        if (code == 0xBA) { // pack header
            const bool mpeg2 = (data[pos + 4] & 0xC0) == 0x40;
            if (pos + 10 <= size) {
                scr = readScr(data + pos + 4, mpeg2);
                if (firstScr == kNoPts)
                    firstScr = scr;
            }
            if (pos + 14 <= size && mpeg2)
                pos += 14 + (data[pos + 13] & 7);
            else
                pos += 12;
            continue;
        }
        if (code < 0xBB) {
            ++pos;
            continue;
        }
        const std::size_t len = (std::size_t(data[pos + 4]) << 8) | data[pos + 5];
        const unsigned char* body = data + pos + 6;
        const std::size_t available = std::min(len, size - pos - 6);
        const bool isAudio = code >= 0xC0 && code <= 0xDF && (audioId < 0 || audioId == code);
        const bool isVideo = code >= 0xE0 && code <= 0xEF && (videoId < 0 || videoId == code);
        if (isAudio || isVideo) {
            std::int64_t pts;
            const std::size_t start = payloadStart(body, available, pts);
            if (pts != kNoPts && scr != kNoPts)
                lag = std::max(lag, pts - scr);
            if (isAudio) {
                audioId = code;
                if (audioPts == kNoPts)
                    audioPts = pts;
                audio.insert(audio.end(), body + start, body + available);
            } else {
                videoId = code;
                if (videoPts == kNoPts)
                    videoPts = pts;
                video.feed(body + start, available - start);
            }
        }
        pos += 6 + len;
    }

    std::int64_t first = INT64_MAX, end = 0;
    if (videoPts != kNoPts && video.pictures > 0 && video.frameRate > 0) {
        first = std::min(first, videoPts);
        end = std::max(end, videoPts + std::int64_t(video.pictures * 90000.0 / video.frameRate + 0.5));
    }
    if (audioPts != kNoPts) {
        if (const auto frames = Mp3Frames::scan(audio.data(), audio.size())) {
            first = std::min(first, audioPts);
            end = std::max(end, audioPts + frames->frames * frames->samplesPerFrame * 90000 / frames->sampleRate);
        }
    }
    if (first == INT64_MAX || end <= first)
        return std::nullopt;
    auto ms = [](std::int64_t ticks) { return (ticks + 45) / 90; };
    Timing t;
    t.lengthMs = ms(end - first);
    t.startMs = firstScr != kNoPts && firstScr < first ? ms(first - firstScr) : 0;
    // A stream may hold a single intra-coded picture, at its start.
    video.longestRun = std::max(video.longestRun, video.sinceIntra);
    // Two pictures more: those shown before the key picture that opens a group.
    const std::int64_t keyRun = video.frameRate > 0 ? std::int64_t((video.longestRun + 2) * 90000 / video.frameRate) : 0;
    t.seekLeadMs = ms(lag + keyRun);
    return t;
}

std::optional<Timing> timingOfFile(const QString& path)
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
    auto result = timing(static_cast<const unsigned char*>(map), size);
    ::munmap(map, size);
    return result;
}

}
