/*
 * Makes the media files the tests play, on demand, and caches them by name. path() returns a
 * cached file or runs a separate generator program to make it. make() builds a file under a file
 * lock: it writes to a partial name of its own, checks that every stream decodes to the expected
 * length, then renames the file into place. Most files come from a gst-launch description built by
 * recipe() and ended with a filesink; the coded WAVs are encoded through an appsink and wrapped in
 * a RIFF header by writeWave(). The other functions are probes the tests share: decoded lengths, a
 * bar clip's picture number, and thread, descriptor and memory counts read from /proc.
 */
#include "test_media.h"

#include "media/MciDevice.h"
#include "support/gst_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <QStringList>

#include <cerrno>
#include <deque>
#include <mutex>
#include <vector>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>


namespace TestMedia {

namespace {

// Each buffer is 1,024 samples at 44,100 Hz, so the buffer count sets the length: buffers() gives
// 43 for 1 s and 7,752 for 3 min.
constexpr const char* kTone = "audiotestsrc wave=sine freq=440 samplesperbuffer=1024 num-buffers=%1 "
                              "! audio/x-raw,rate=44100,channels=2 ";
constexpr const char* kTicks = "audiotestsrc wave=ticks samplesperbuffer=1024 num-buffers=%1 "
                               "! audio/x-raw,rate=44100,channels=2 ";
// The coded WAVs' tone: the sample count given (67,188 for 3.047 s), at 22,050 Hz mono.
constexpr const char* kCodedTone = "audiotestsrc wave=sine freq=440 samplesperbuffer=%1 num-buffers=1 "
                                   "! audio/x-raw,format=S16LE,rate=22050,channels=1 ";
// 67,188 samples at 22,050 Hz is about 3.047 s, the length info() gives these kinds; it is also
// exactly 33 blocks of 2,036 samples.
constexpr int kCodedToneSamples = 67188;
constexpr const char* kCbr = "! lamemp3enc target=bitrate bitrate=128 cbr=true ";
constexpr const char* kVbr = "! lamemp3enc target=quality quality=4 ";

// How far the bar clips' bar moves from one picture to the next, in pixels.
constexpr int kBarStep = 3;

// Rounds to whole buffers: 1.5 s gives 65 (64.6) and 2 s gives 86 (86.1), so a length can be off
// by up to half a buffer, about 12 ms.
QString buffers(double seconds) { return QString::number(qRound(seconds * 44100 / 1024)); }

// The pictures of the program streams: solid colour, one second; or 100
// pictures of the scrolling bar, 4 s. Both coded as MPEG-1 video.
QString solidVideo(const char* colour)
{
    return QStringLiteral("videotestsrc num-buffers=25 pattern=solid-color foreground-color=%1 "
                          "! video/x-raw,format=I420,width=352,height=288,framerate=25/1 ! mpeg2enc format=0 ")
        .arg(QLatin1String(colour));
}

QString barVideo()
{
    // horizontal-speed moves the pattern kBarStep pixels a picture; barFrameIndex() uses that step
    // to turn the bar's position back into a picture number.
    return QStringLiteral("videotestsrc num-buffers=100 pattern=bar horizontal-speed=%1 "
                          "! video/x-raw,format=I420,width=352,height=288,framerate=25/1 ! mpeg2enc format=0 ")
        .arg(kBarStep);
}

// MP2 sound for so many of its frames (1,152 samples each, at 44.1 kHz).
QString mp2Sound(int frames)
{
    // Each buffer is 1,764 samples, 1/25 s at 44,100 Hz, so n buffers last as long as n pictures
    // at 25 a second: 25 give 1 s and 100 give 4 s. The text ends at the encoder, so a caller may
    // append its properties.
    return QStringLiteral("audiotestsrc samplesperbuffer=1764 num-buffers=%1 "
                          "! audio/x-raw,rate=44100,channels=2 ! twolamemp2enc ")
        .arg(frames);
}

// Gives a gst-launch description without a sink, which makeOnce() ends with a filesink; an empty
// result marks the kinds writeCodedWave() writes instead.
QString recipe(Kind kind)
{
    const QString tone = QString::fromLatin1(kTone), ticks = QString::fromLatin1(kTicks);
    const QString cbr = QString::fromLatin1(kCbr), vbr = QString::fromLatin1(kVbr);
    // 100 pictures and 100 MP2 frames' worth of sound: 4 s.
    const QString bar = barVideo();
    const QString barSound = mp2Sound(100);
    // Lengths come from info(), so a kind's duration there drives both its recipe and the check in
    // checkMade().
    const double s = info(kind).seconds;
    switch (kind) {
    case Kind::ToneCbr1s:
    case Kind::ToneCbr1500ms:
    case Kind::ToneCbr2s:
    case Kind::ToneCbr3min: return tone.arg(buffers(s)) + cbr;
    case Kind::ToneCbrXing1s: return tone.arg(buffers(s)) + cbr + QStringLiteral("! xingmux ");
    case Kind::TicksVbr1s:
    case Kind::TicksVbr3min: return ticks.arg(buffers(s)) + vbr;
    case Kind::TicksVbrXing1s:
    case Kind::TicksVbrXing3min: return ticks.arg(buffers(s)) + vbr + QStringLiteral("! xingmux ");
    case Kind::Wav1s:
        // 441 samples a buffer times 50 buffers is 22,050 samples: one second at 22,050 Hz.
        return QStringLiteral("audiotestsrc samplesperbuffer=441 num-buffers=50 "
                              "! audio/x-raw,format=S16LE,rate=22050,channels=1 ! wavenc ");
    case Kind::MpegRedWithAudio1s:
        // Each branch ends with '! mux.' to feed the muxer, and the muxer element comes last, so
        // the filesink the caller appends links from it.
        return solidVideo("0xffff0000") + QStringLiteral("! mux. ") + mp2Sound(25)
            + QStringLiteral("! mux. mplex name=mux format=mpeg-1 ");
    case Kind::MpegGreenVideoOnly1s:
        return solidVideo("0xff00ff00") + QStringLiteral("! mux. mplex name=mux format=mpeg-1 ");
    case Kind::MpegBarDisc4s: // the sample disc's encoder chain
        // The text ends with 'mux.', so the appended filesink links from the muxer's output;
        // 'bitrate=192' becomes a property of the twolamemp2enc that mp2Sound()'s text ends with.
        return bar + QStringLiteral("! mpegvideoparse ! queue ! avmux_mpeg name=mux ")
            + barSound + QStringLiteral("bitrate=192 ! mpegaudioparse ! queue ! mux. mux. ");
    case Kind::MpegBarMplex4s:
        return bar + QStringLiteral("! mux. ") + barSound + QStringLiteral("! mux. mplex name=mux format=mpeg-1 ");
    case Kind::MpegBarPsmux4s:
        return bar + QStringLiteral("! mpegvideoparse ! queue ! mpegpsmux name=mux ")
            + barSound + QStringLiteral("! mpegaudioparse ! queue ! mux. mux. ");
    case Kind::ALawWav3s:
        return QString::fromLatin1(kCodedTone).arg(kCodedToneSamples) + QStringLiteral("! alawenc ! wavenc ");
    case Kind::ImaAdpcmWav3s:
    case Kind::MsAdpcmWav3s:
    case Kind::Mp3Wav3s:
        break; // written by writeCodedWave()
    }
    return {};
}


// The output of one encoder run: the buffers joined end to end, plus block_align and codec_data
// from the first sample's caps (zero and empty when the caps lack them).
struct Coded {
    QByteArray bytes;
    int blockAlign = 0;
    QByteArray codecData;
};

// Runs an encoder to its end and keeps what it made, with what its caps say
// of the blocks.
std::optional<Coded> encode(const QString& description, QString* why)
{
    GstRun::start();
    GError* error = nullptr;
    // The appsink is named so it can be fetched below; sync=false lets it take buffers as fast as
    // the encoder makes them, not in real time.
    GstElement* pipeline = gst_parse_launch((description + QStringLiteral("! appsink name=out sync=false")).toUtf8(), &error);
    // A parse error can still come with a partial pipeline, so that pipeline is released as well.
    if (error) {
        *why = QString::fromUtf8(error->message);
        g_error_free(error);
        if (pipeline)
            gst_object_unref(pipeline);
        return std::nullopt;
    }
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    Coded coded;
    // pull_sample blocks until a sample arrives; it returns null at end of stream or on an error,
    // and either one ends the loop.
    while (GstSample* sample = gst_app_sink_pull_sample(GST_APP_SINK(sink))) {
        // Caps are read only from the first sample, while bytes is still empty.
        if (coded.bytes.isEmpty()) {
            const GstStructure* caps = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
            gst_structure_get_int(caps, "block_align", &coded.blockAlign);
            if (const GValue* data = gst_structure_get_value(caps, "codec_data")) {
                GstMapInfo map;
                gst_buffer_map(gst_value_get_buffer(data), &map, GST_MAP_READ);
                coded.codecData = QByteArray(reinterpret_cast<const char*>(map.data), qsizetype(map.size));
                gst_buffer_unmap(gst_value_get_buffer(data), &map);
            }
        }
        GstMapInfo map;
        gst_buffer_map(gst_sample_get_buffer(sample), &map, GST_MAP_READ);
        coded.bytes.append(reinterpret_cast<const char*>(map.data), qsizetype(map.size));
        gst_buffer_unmap(gst_sample_get_buffer(sample), &map);
        gst_sample_unref(sample);
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    // The loop cannot tell an error from the end, so an encoder that produced nothing is reported
    // here.
    if (coded.bytes.isEmpty()) {
        *why = QStringLiteral("nothing came out of %1").arg(description);
        return std::nullopt;
    }
    return coded;
}

QByteArray le16(int v)
{
    // Low byte first: le16(0x0400) gives bytes 00 04. Bits above the lowest 16 are dropped.
    const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    return QByteArray(b, 2);
}

QByteArray le32(quint32 v)
{
    // The low half comes first, which gives the four little-endian bytes of v.
    return le16(int(v & 0xFFFF)) + le16(int(v >> 16));
}

// The WAVs whose coding GStreamer's WAV writer does not know: the encoder's
// output with a header of our own around it.
bool writeCodedWave(Kind kind, const QString& path, QString* why)
{
    // Channels and rate keep WaveFormat's defaults. Every coded WAV declares the tone's 67,188
    // samples in its fact chunk.
    const QString tone = QString::fromLatin1(kCodedTone);
    WaveFormat f;
    f.factSamples = kCodedToneSamples;
    std::optional<Coded> coded;
    switch (kind) {
    case Kind::ImaAdpcmWav3s: {
        // 33 blocks of 2,041 samples; the last 165 stand for a writer's padding.
        constexpr int kPerBlock = 2041;
        // 33 × 2,041 = 67,353 samples are encoded, 165 more than the tone, so the last block is
        // full.
        coded = encode(tone.arg(33 * kPerBlock) + QStringLiteral("! adpcmenc blockalign=1024 "), why);
        f.tag = 0x0011;
        f.blockAlign = 1024;
        // Bytes per second follow the block rate: 22,050 × 1,024 / 2,041 = 11,062 after integer
        // division.
        f.bytesPerSecond = 22050 * 1024 / kPerBlock;
        f.bitsPerSample = 4;
        f.extra = le16(kPerBlock);
        break;
    }
    case Kind::MsAdpcmWav3s:
        coded = encode(tone.arg(kCodedToneSamples) + QStringLiteral("! avenc_adpcm_ms "), why);
        f.tag = 0x0002;
        // Block size and extra bytes come from the encoder's caps. With no output they fall back
        // to zero and empty, and the function returns false below.
        f.blockAlign = coded ? coded->blockAlign : 0;
        // 2,036 samples a block, the same figure the block check uses; a blockAlign of 1,024 would
        // give 22,050 × 1,024 / 2,036 = 11,089.
        f.bytesPerSecond = 22050 * f.blockAlign / 2036;
        f.bitsPerSample = 4;
        f.extra = coded ? coded->codecData : QByteArray(); // samples per block, then the coefficients
        break;
    case Kind::Mp3Wav3s:
        coded = encode(tone.arg(kCodedToneSamples) + QStringLiteral("! lamemp3enc target=bitrate bitrate=32 cbr=true "), why);
        f.tag = 0x0055;
        f.blockAlign = 1;
        // 32 kbit/s at a constant rate is 32,000 / 8 = 4,000 bytes a second.
        f.bytesPerSecond = 4000;
        f.bitsPerSample = 0;
        // MPEG layer 3 format: id, padding flags, frame size, frames a block, codec delay.
        f.extra = le16(1) + le32(2) + le16(104) + le16(1) + le16(1393);
        break;
    default:
        break;
    }
    // A failed encode has already set *why. Any other kind reaches here with no coded data and
    // returns false without touching *why.
    if (!coded)
        return false;
    // Whole blocks for every sample of the tone, the last one padded.
    if (f.blockAlign > 1) {
        const int perBlock = kind == Kind::ImaAdpcmWav3s ? 2041 : 2036;
        // Rounds up: IMA needs (67,188 + 2,040) / 2,041 = 33 blocks of 1,024 bytes, 33,792 bytes
        // in all; MS needs exactly 67,188 / 2,036 = 33 blocks. Shorter output fails; longer output
        // passes.
        const qsizetype blocks = (kCodedToneSamples + perBlock - 1) / perBlock;
        if (coded->bytes.size() < blocks * f.blockAlign) {
            *why = QStringLiteral("%1 blocks of %2 bytes coded, not %3").arg(coded->bytes.size() / f.blockAlign).arg(f.blockAlign).arg(blocks);
            return false;
        }
    }
    return writeWave(path, f, coded->bytes);
}

// How long each stream of a file plays, decoded whole: the sound and the
// pictures of a program stream each.
std::vector<std::int64_t> streamDurationsMs(const QString& file)
{
    // One stream's earliest start and latest end time. start begins at NONE, the largest clock
    // value, so the first timed buffer lowers it.
    struct Stream {
        GstClockTime start = GST_CLOCK_TIME_NONE, end = 0;
    };
    struct Streams {
        GstElement* pipeline;
        std::mutex lock;
        // A deque, because each probe keeps a pointer to its Stream, and emplace_back on a deque
        // never moves the elements already there.
        std::deque<Stream> each;
    } streams{gst_pipeline_new(nullptr), {}, {}};
    GstElement* src = gst_element_factory_make("filesrc", nullptr);
    GstElement* dec = gst_element_factory_make("decodebin", nullptr);
    g_object_set(src, "location", QFile::encodeName(file).constData(), nullptr);
    gst_bin_add_many(GST_BIN(streams.pipeline), src, dec, nullptr);
    gst_element_link(src, dec);
    // decodebin fires pad-added once for each decoded stream, from its streaming threads. Each
    // stream gets its own fakesink and Stream. The lock guards only the deque's growth, since each
    // probe later touches only its own Stream.
    g_signal_connect(dec, "pad-added", G_CALLBACK(+[](GstElement*, GstPad* pad, gpointer data) {
        auto* all = static_cast<Streams*>(data);
        Stream* stream = nullptr;
        {
            std::lock_guard guard(all->lock);
            stream = &all->each.emplace_back();
        }
        GstElement* sink = gst_element_factory_make("fakesink", nullptr);
        g_object_set(sink, "sync", FALSE, nullptr);
        gst_bin_add(GST_BIN(all->pipeline), sink);
        // The sink joins a pipeline that is already running, so it is brought to the pipeline's
        // state before data reaches it.
        gst_element_sync_state_with_parent(sink);
        GstPad* sinkPad = gst_element_get_static_pad(sink, "sink");
        gst_pad_add_probe(sinkPad, GST_PAD_PROBE_TYPE_BUFFER, [](GstPad*, GstPadProbeInfo* info, gpointer s) {
            auto* one = static_cast<Stream*>(s);
            GstBuffer* b = GST_PAD_PROBE_INFO_BUFFER(info);
            if (GST_BUFFER_PTS_IS_VALID(b) && GST_BUFFER_DURATION_IS_VALID(b)) {
                one->start = std::min(one->start, GST_BUFFER_PTS(b));
                one->end = std::max(one->end, GST_BUFFER_PTS(b) + GST_BUFFER_DURATION(b));
            }
            return GST_PAD_PROBE_OK;
        }, stream, nullptr);
        gst_pad_link(pad, sinkPad);
        gst_object_unref(sinkPad);
    }), &streams);
    const bool ok = GstRun::toEnd(streams.pipeline);
    gst_object_unref(streams.pipeline);
    std::vector<std::int64_t> durations;
    for (const Stream& stream : streams.each)
        durations.push_back(ok && stream.end > stream.start ? std::int64_t((stream.end - stream.start) / GST_MSECOND) : -1);
    return durations;
}

// A file is only used once it decodes whole: each of its streams as long as
// was encoded, within a frame or two of the coding (MP3's padding and
// delay, an MPEG picture's 40 ms).
bool checkMade(Kind kind, const QString& path, QString* why)
{
    // GStreamer times these codings by their byte rate, which their blocks'
    // padding makes wrong: their blocks are checked as they are written.
    if (kind == Kind::ImaAdpcmWav3s || kind == Kind::MsAdpcmWav3s)
        return true;
    // GStreamer's demuxer counts this stream from 470 ms in.
    constexpr std::int64_t kPsmuxStartMs = 470;
    // Expected length in ms: 4.0 s gives 4,000, minus 470 for the psmux clip gives 3,530. Every
    // stream must land within 120 ms of it, so 3,410 to 3,650 passes.
    const std::int64_t expected = std::llround(info(kind).seconds * 1000) - (kind == Kind::MpegBarPsmux4s ? kPsmuxStartMs : 0);
    const std::vector<std::int64_t> durations = streamDurationsMs(path);
    QStringList found;
    // A file with no decoded stream fails, as does any stream that came back as -1.
    bool whole = !durations.empty();
    for (std::int64_t ms : durations) {
        found << QString::number(ms);
        whole = whole && std::llabs(ms - expected) <= 120;
    }
    if (!whole)
        *why = QStringLiteral("%1 decodes to %2 ms, not %3 ms")
                   .arg(QString::fromLatin1(info(kind).name), found.join(QStringLiteral(" and ")))
                   .arg(expected);
    return whole;
}

bool makeOnce(Kind kind, const QString& path, QString* why)
{
    const QString launch = recipe(kind);
    // An empty recipe selects the hand-written WAV; otherwise the recipe is ended with a filesink
    // at the given path, quoted inside the description.
    const bool made = launch.isEmpty()
        ? writeCodedWave(kind, path, why)
        : GstRun::launch(launch + QStringLiteral("! filesink location=\"%1\"").arg(path), why);
    // A file that was written but fails checkMade() counts as not made, so make() tries again.
    return made && checkMade(kind, path, why);
}

// Held while a file is made: every process that finds the file missing
// waits here, and finds it made when its turn comes.
class FileLock {
public:
    // Locks a separate '.lock' file next to the target, so the target itself can be created and
    // renamed while the lock is held. flock is retried when a signal interrupts the wait; if the
    // open fails, no lock is taken.
    explicit FileLock(const QString& file)
        : fd_(::open(QFile::encodeName(file + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FileLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

QString cacheDir()
{
    // MEDIA_CACHE_DIR is set at build time. mkpath creates the folder if it is missing and does
    // nothing if it already exists.
    const QString dir = QStringLiteral(MEDIA_CACHE_DIR);
    QDir().mkpath(dir);
    return dir;
}

}

// Each kind's cache file name and its length in seconds; path(), make(), recipe() and checkMade()
// all read them from here.
Info info(Kind kind)
{
    switch (kind) {
    case Kind::ToneCbr1s: return {"tone-cbr-1s.mp3", 1.0};
    case Kind::ToneCbr1500ms: return {"tone-cbr-1500ms.mp3", 1.5};
    case Kind::ToneCbr2s: return {"tone-cbr-2s.mp3", 2.0};
    case Kind::ToneCbrXing1s: return {"tone-cbr-xing-1s.mp3", 1.0};
    case Kind::TicksVbr1s: return {"ticks-vbr-1s.mp3", 1.0};
    case Kind::TicksVbrXing1s: return {"ticks-vbr-xing-1s.mp3", 1.0};
    case Kind::ToneCbr3min: return {"tone-cbr-3min.mp3", 180.0};
    case Kind::TicksVbr3min: return {"ticks-vbr-3min.mp3", 180.0};
    case Kind::TicksVbrXing3min: return {"ticks-vbr-xing-3min.mp3", 180.0};
    case Kind::Wav1s: return {"tone-1s.wav", 1.0};
    case Kind::MpegRedWithAudio1s: return {"red-with-audio-1s.mpg", 1.0};
    case Kind::MpegGreenVideoOnly1s: return {"green-video-1s.mpeg", 1.0};
    case Kind::MpegBarDisc4s: return {"bar-disc-4s.mpg", 4.0};
    case Kind::MpegBarMplex4s: return {"bar-mplex-4s.mpg", 4.0};
    case Kind::MpegBarPsmux4s: return {"bar-psmux-4s.mpg", 4.0};
    case Kind::ALawWav3s: return {"tone-alaw-3s.wav", 3.047};
    case Kind::ImaAdpcmWav3s: return {"tone-ima-adpcm-3s.wav", 3.047};
    case Kind::MsAdpcmWav3s: return {"tone-ms-adpcm-3s.wav", 3.047};
    case Kind::Mp3Wav3s: return {"tone-mp3-3s.wav", 3.047};
    }
    // Reached only for a value outside the enum.
    return {"", 0};
}

QString path(Kind kind)
{
    // A file already in the cache is used as it is, with no new check.
    const QString target = cacheDir() + u'/' + QString::fromLatin1(info(kind).name);
    if (QFile::exists(target))
        return target;
    // Made by the generator, in processes of its own: an encoder that ends
    // its process on bad input ends only that one, and is run again.
    QProcess maker;
    maker.setProcessChannelMode(QProcess::MergedChannels);
    maker.start(QStringLiteral(MAKE_TEST_MEDIA_PROGRAM), {QString::fromLatin1(info(kind).name)});
    // waitForFinished(-1) waits however long the generator takes.
    maker.waitForFinished(-1);
    // Success means the file exists, whatever the exit code. On failure the test gets the
    // generator's merged output, and the path is still returned.
    if (!QFile::exists(target))
        ADD_FAILURE() << "could not make " << info(kind).name << ": " << maker.readAll().toStdString();
    return target;
}

bool make(Kind kind, QString* why)
{
    const QString dir = cacheDir();
    const QString target = dir + u'/' + QString::fromLatin1(info(kind).name);
    // The existence check comes after the lock, so a process that waited while another made the
    // file returns at once rather than making it again.
    FileLock lock(target);
    if (QFile::exists(target))
        return true;
    // Written under a name of its own and renamed once checked, so that no
    // process ever opens half a file or a bad one.
    const QString partial = target + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    constexpr int kAttempts = 3;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // Each attempt starts with no partial file, and *why keeps only the last attempt's
        // problem.
        QFile::remove(partial);
        QString problem;
        if (makeOnce(kind, partial, &problem)) {
            ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData());
            return true;
        }
        *why = QStringLiteral("%1 (attempt %2 of %3)").arg(problem).arg(attempt).arg(kAttempts);
    }
    QFile::remove(partial);
    return false;
}

bool writeWave(const QString& path, const WaveFormat& format, const QByteArray& data)
{
    // The fmt body starts with its 16 fixed bytes. A non-empty extra adds its two-byte length and
    // then the bytes: the MP3 WAV's 12 extra bytes give a 30-byte body.
    QByteArray fmt = le16(format.tag) + le16(format.channels) + le32(quint32(format.rate))
        + le32(quint32(format.bytesPerSecond)) + le16(format.blockAlign) + le16(format.bitsPerSample);
    if (!format.extra.isEmpty())
        fmt += le16(int(format.extra.size())) + format.extra;
    auto chunk = [](const char* id, const QByteArray& body) {
        // Each chunk is its four-letter id, the body's length, the body, then one zero byte when
        // the length is odd; the length field leaves that byte out.
        return QByteArray(id, 4) + le32(quint32(body.size())) + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
    };
    QByteArray chunks = chunk("fmt ", fmt);
    // The fact chunk is written only when a sample count is set.
    if (format.factSamples)
        chunks += chunk("fact", le32(*format.factSamples));
    chunks += chunk("data", data);
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(QByteArray("RIFF") + le32(quint32(4 + chunks.size())) + QByteArray("WAVE") + chunks) > 0;
}

// Finds which picture of the bar clip this is from the bar's left edge on the middle row: the
// first lit pixel (grey above 128) whose left neighbour is dark, wrapping around at the left side.
int barFrameIndex(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    const int w = picture.width();
    const int y = picture.height() / 2;
    auto lit = [&](int x) { return qGray(picture.pixel((x + w) % w, y)) > 128; };
    for (int x = 0; x < w; ++x)
        if (lit(x) && !lit(x - 1))
            return ((w - x) % w + kBarStep / 2) / kBarStep;
    return -1;
}

// One QTemporaryDir for the whole process: made on the first call, removed when the program exits,
// and the same path on every call.
QString scratchDir()
{
    static QTemporaryDir dir;
    return dir.path();
}

std::int64_t decodedDurationMs(const QString& file)
{
    GstRun::start();
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* src = gst_element_factory_make("filesrc", nullptr);
    GstElement* dec = gst_element_factory_make("decodebin", nullptr);
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(src, "location", QFile::encodeName(file).constData(), nullptr);
    g_object_set(sink, "sync", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), src, dec, sink, nullptr);
    gst_element_link(src, dec);
    // Only the audio stream, when there is one; else the video.
    g_signal_connect(dec, "pad-added", G_CALLBACK(+[](GstElement*, GstPad* pad, gpointer data) {
        GstPad* sinkPad = gst_element_get_static_pad(GST_ELEMENT(data), "sink");
        // The single fakesink takes the first decoded pad that appears; any later pads stay
        // unlinked.
        if (!gst_pad_is_linked(sinkPad))
            gst_pad_link(pad, sinkPad);
        gst_object_unref(sinkPad);
    }), sink);
    // Static, because the probe is a lambda with no captures and can reach only statics. They are
    // reset on each call, so two calls must not run at the same time.
    static GstClockTime start, end;
    start = GST_CLOCK_TIME_NONE;
    end = 0;
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, [](GstPad*, GstPadProbeInfo* info, gpointer) {
        GstBuffer* b = GST_PAD_PROBE_INFO_BUFFER(info);
        if (GST_BUFFER_PTS_IS_VALID(b) && GST_BUFFER_DURATION_IS_VALID(b)) {
            start = std::min(start, GST_BUFFER_PTS(b));
            end = std::max(end, GST_BUFFER_PTS(b) + GST_BUFFER_DURATION(b));
        }
        return GST_PAD_PROBE_OK;
    }, nullptr, nullptr);
    gst_object_unref(pad);
    const bool ok = GstRun::toEnd(pipeline);
    gst_object_unref(pipeline);
    // Program streams start their clock anywhere.
    return ok && end > start ? std::int64_t((end - start) / GST_MSECOND) : -1;
}

bool writeQuietTone(const QString& path, double seconds, QString* why)
{
    // 16,000 Hz in buffers of 400 samples is 40 buffers a second, so 2.5 s gives 100 buffers.
    const int buffers = qRound(seconds * 16000 / 400);
    return GstRun::launch(QStringLiteral("audiotestsrc wave=sine freq=330 volume=0.2 samplesperbuffer=400 num-buffers=%1 "
                                         "! audio/x-raw,rate=16000,channels=1 ! lamemp3enc target=bitrate bitrate=32 cbr=true "
                                         "! filesink location=\"%2\"")
                              .arg(buffers)
                              .arg(path),
                          why);
}

int threadCount()
{
    // Each thread of this process has one entry in /proc/self/task.
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

int openFdCount()
{
    // System keeps descriptor entries whose targets are not regular files, such as sockets and
    // pipes.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

int openFilesNamed(const QString& fileName)
{
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fd.symLinkTarget()).fileName() == fileName)
            ++count;
    return count;
}

std::int64_t residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

void startSilentMedia()
{
    GstRun::start();
    // MciDevice is set to its Null output before any test of the program runs.
    MciDevice::setOutput(MciDevice::Output::Null);
}

// For the test programs that make their media here and play it without a
// content tree of their own.
struct SilentMedia : ::testing::Environment {
    void SetUp() override { startSilentMedia(); }
};
// Registered during static initialisation; googletest takes ownership and calls SetUp() before the
// first test.
const auto* const kSilentMedia = ::testing::AddGlobalTestEnvironment(new SilentMedia);

}
