#include "wave_source.h"

#include <QFile>

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <algorithm>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace WaveSource {

namespace {

// ADPCM blocks handed on at each request: a few tenths of a second.
constexpr std::int64_t kBlocksPerRequest = 4;

// The open file and the reading position, shared by the streaming thread
// (requests for data) and the thread that seeks.
struct Feeder {
    Feeder(int fd, const WaveFile::Format& format) : fd(fd), format(format), samplesPerBlock(format.samplesPerBlock()) {}
    ~Feeder() { ::close(fd); }

    const int fd;
    const WaveFile::Format format;
    const int samplesPerBlock;
    std::mutex mutex;
    std::int64_t next = 0; // ADPCM: the next block; MPEG: the next byte

    std::int64_t blocks() const { return format.dataSize / format.blockAlign; }
    GstClockTime blockTime(std::int64_t block) const
    {
        return gst_util_uint64_scale(guint64(block) * guint64(samplesPerBlock), GST_SECOND, guint64(format.rate));
    }
    // size bytes of the sound from offset on, or nullptr at its end.
    GstBuffer* read(std::int64_t offset, std::int64_t size) const
    {
        size = std::min(size, format.dataSize - offset);
        if (size <= 0)
            return nullptr;
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, gsize(size), nullptr);
        GstMapInfo map;
        gst_buffer_map(buffer, &map, GST_MAP_WRITE);
        const ssize_t got = ::pread(fd, map.data, std::size_t(size), off_t(format.dataOffset + offset));
        gst_buffer_unmap(buffer, &map);
        if (got != ssize_t(size)) {
            gst_buffer_unref(buffer);
            return nullptr;
        }
        GST_BUFFER_OFFSET(buffer) = guint64(offset);
        return buffer;
    }
};

Feeder& feederFrom(gpointer data) { return *static_cast<Feeder*>(data); }
void deleteFeeder(gpointer data) { delete static_cast<Feeder*>(data); }

void needBlocks(GstAppSrc* src, guint, gpointer data)
{
    Feeder& f = feederFrom(data);
    std::int64_t first, count;
    {
        std::lock_guard lock(f.mutex);
        first = f.next;
        count = std::clamp<std::int64_t>(f.blocks() - first, 0, kBlocksPerRequest);
        f.next += count;
    }
    for (std::int64_t block = first; block < first + count; ++block) {
        GstBuffer* buffer = f.read(block * f.format.blockAlign, f.format.blockAlign);
        if (!buffer)
            break;
        GST_BUFFER_PTS(buffer) = f.blockTime(block);
        GST_BUFFER_DURATION(buffer) = f.blockTime(block + 1) - GST_BUFFER_PTS(buffer);
        gst_app_src_push_buffer(src, buffer);
    }
    if (count == 0)
        gst_app_src_end_of_stream(src);
}

gboolean seekBlock(GstAppSrc*, guint64 time, gpointer data)
{
    Feeder& f = feederFrom(data);
    std::lock_guard lock(f.mutex);
    const guint64 sample = gst_util_uint64_scale(time, guint64(f.format.rate), GST_SECOND);
    f.next = std::min<std::int64_t>(std::int64_t(sample / guint64(f.samplesPerBlock)), f.blocks());
    return TRUE;
}

void needBytes(GstAppSrc* src, guint length, gpointer data)
{
    Feeder& f = feederFrom(data);
    std::int64_t offset;
    {
        std::lock_guard lock(f.mutex);
        offset = f.next;
        f.next += length;
    }
    if (GstBuffer* buffer = f.read(offset, length))
        gst_app_src_push_buffer(src, buffer);
    else
        gst_app_src_end_of_stream(src);
}

gboolean seekByte(GstAppSrc*, guint64 offset, gpointer data)
{
    Feeder& f = feederFrom(data);
    std::lock_guard lock(f.mutex);
    f.next = std::int64_t(offset);
    return TRUE;
}

GstCaps* adpcmCaps(const WaveFile::Format& format)
{
    GstCaps* caps = gst_caps_new_simple("audio/x-adpcm", "layout", G_TYPE_STRING,
                                        format.tag == WaveFile::ImaAdpcm ? "dvi" : "microsoft", "block_align", G_TYPE_INT,
                                        format.blockAlign, "rate", G_TYPE_INT, format.rate, "channels", G_TYPE_INT,
                                        format.channels, nullptr);
    // Microsoft ADPCM's extended format names its coefficients.
    if (!format.extra.isEmpty()) {
        GstBuffer* extra = gst_buffer_new_memdup(format.extra.constData(), gsize(format.extra.size()));
        gst_caps_set_simple(caps, "codec_data", GST_TYPE_BUFFER, extra, nullptr);
        gst_buffer_unref(extra);
    }
    return caps;
}

}

bool serves(const WaveFile::Format& format)
{
    if (format.isAdpcm())
        return format.samplesPerBlock() > 0 && format.rate > 0 && format.channels > 0;
    return format.isMpeg();
}

GstElement* make(const QString& path, const WaveFile::Format& format)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    GstElement* src = gst_element_factory_make("appsrc", nullptr);
    if (!src) {
        ::close(fd);
        return nullptr;
    }
    GstAppSrcCallbacks callbacks {};
    GstCaps* caps;
    if (format.isAdpcm()) {
        caps = adpcmCaps(format);
        callbacks.need_data = needBlocks;
        callbacks.seek_data = seekBlock;
        g_object_set(src, "format", GST_FORMAT_TIME, "stream-type", GST_APP_STREAM_TYPE_SEEKABLE, nullptr);
    } else {
        caps = gst_caps_new_simple("audio/mpeg", "mpegversion", G_TYPE_INT, 1, nullptr);
        callbacks.need_data = needBytes;
        callbacks.seek_data = seekByte;
        g_object_set(src, "format", GST_FORMAT_BYTES, "stream-type", GST_APP_STREAM_TYPE_RANDOM_ACCESS, "size",
                     gint64(format.dataSize), nullptr);
    }
    g_object_set(src, "caps", caps, nullptr);
    gst_caps_unref(caps);
    gst_app_src_set_callbacks(GST_APP_SRC(src), &callbacks, new Feeder(fd, format), deleteFeeder);
    return src;
}

}
