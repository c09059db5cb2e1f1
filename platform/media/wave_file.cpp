#include "wave_file.h"

#include <QFile>

#include <algorithm>
#include <string_view>

namespace WaveFile {

namespace {

std::uint32_t le32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const unsigned char* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

// The chunks before the sound are small; a file whose sound starts later
// than this is not one the device reads.
constexpr std::size_t kHeaderLimit = 1 << 20;

}

int Format::samplesPerBlock() const
{
    if (!isAdpcm() || channels <= 0 || blockAlign <= 0)
        return 0;
    // The extended format states it; the block layout gives it otherwise.
    if (extra.size() >= 2)
        if (const int stated = le16(reinterpret_cast<const unsigned char*>(extra.constData())); stated > 0)
            return stated;
    // IMA: a 4-byte header per channel holding the first sample, then two
    // samples a byte. Microsoft: a 7-byte header holding the first two.
    if (tag == ImaAdpcm)
        return (blockAlign - 4 * channels) * 2 / channels + 1;
    return (blockAlign - 7 * channels) * 2 / channels + 2;
}

std::optional<std::int64_t> Format::adpcmLengthMs() const
{
    const int perBlock = samplesPerBlock();
    if (perBlock <= 0 || rate <= 0)
        return std::nullopt;
    // Only whole blocks play.
    std::int64_t samples = (dataSize / blockAlign) * perBlock;
    if (factSamples && *factSamples > 0)
        samples = std::min(*factSamples, samples);
    return samples * 1000 / rate;
}

std::optional<Format> read(const unsigned char* data, std::size_t size)
{
    if (size < 12 || std::string_view(reinterpret_cast<const char*>(data), 4) != "RIFF"
        || std::string_view(reinterpret_cast<const char*>(data + 8), 4) != "WAVE")
        return std::nullopt;
    Format f;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::string_view id(reinterpret_cast<const char*>(data + pos), 4);
        const std::uint32_t length = le32(data + pos + 4);
        const unsigned char* body = data + pos + 8;
        const std::size_t available = std::min<std::size_t>(length, size - pos - 8);
        if (id == "fmt " && available >= 16) {
            f.tag = le16(body);
            f.channels = le16(body + 2);
            f.rate = int(le32(body + 4));
            f.bytesPerSecond = int(le32(body + 8));
            f.blockAlign = le16(body + 12);
            f.bitsPerSample = le16(body + 14);
            if (available >= 18) {
                const std::size_t extraSize = std::min<std::size_t>(le16(body + 16), available - 18);
                f.extra = QByteArray(reinterpret_cast<const char*>(body + 18), qsizetype(extraSize));
            }
            haveFormat = true;
        } else if (id == "fact" && available >= 4) {
            f.factSamples = le32(body);
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            f.dataOffset = std::int64_t(pos + 8);
            f.dataSize = std::int64_t(length);
            return f;
        }
        pos += 8 + std::size_t(length) + (length & 1);
    }
    return std::nullopt;
}

std::optional<Format> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // No more than the file holds: a buffer of the whole limit costs more
    // than reading a short file.
    const qint64 size = file.size();
    const QByteArray head = file.read(size > 0 ? std::min<qint64>(size, kHeaderLimit) : qint64(kHeaderLimit));
    auto format = read(reinterpret_cast<const unsigned char*>(head.constData()), std::size_t(head.size()));
    if (format) {
        // Writers that stream leave the size at 0 or all ones.
        const std::int64_t rest = std::max<std::int64_t>(0, file.size() - format->dataOffset);
        const bool unsized = format->dataSize == 0 || format->dataSize == 0xFFFFFFFF;
        format->dataSize = unsized ? rest : std::min(rest, format->dataSize);
    }
    return format;
}

}
