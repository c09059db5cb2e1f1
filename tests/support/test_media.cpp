#include "test_media.h"

#include "media/MciDevice.h"
#include "support/gst_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <mutex>

namespace TestMedia {

namespace {

constexpr const char* kTone = "audiotestsrc wave=sine freq=440 samplesperbuffer=1024 num-buffers=%1 "
                              "! audio/x-raw,rate=44100,channels=2 ";
constexpr const char* kTicks = "audiotestsrc wave=ticks samplesperbuffer=1024 num-buffers=%1 "
                               "! audio/x-raw,rate=44100,channels=2 ";
constexpr const char* kCbr = "! lamemp3enc target=bitrate bitrate=128 cbr=true ";
constexpr const char* kVbr = "! lamemp3enc target=quality quality=4 ";

// How far the bar clips' bar moves from one picture to the next, in pixels.
constexpr int kBarStep = 3;

QString buffers(double seconds) { return QString::number(qRound(seconds * 44100 / 1024)); }

QString recipe(Kind kind)
{
    const QString tone = QString::fromLatin1(kTone), ticks = QString::fromLatin1(kTicks);
    const QString cbr = QString::fromLatin1(kCbr), vbr = QString::fromLatin1(kVbr);
    const QString mpeg = QStringLiteral(
        "videotestsrc num-buffers=25 pattern=solid-color foreground-color=%1 "
        "! video/x-raw,format=I420,width=352,height=288,framerate=25/1 ! mpeg2enc format=0 ! mux. ");
    // 100 pictures and 100 MP2 frames' worth of sound: 4 s.
    const QString bar = QStringLiteral(
        "videotestsrc num-buffers=100 pattern=bar horizontal-speed=%1 "
        "! video/x-raw,format=I420,width=352,height=288,framerate=25/1 ! mpeg2enc format=0 ")
        .arg(kBarStep);
    const QString barSound = QStringLiteral("audiotestsrc samplesperbuffer=1764 num-buffers=100 "
                                            "! audio/x-raw,rate=44100,channels=2 ! twolamemp2enc ");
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
        return QStringLiteral("audiotestsrc samplesperbuffer=441 num-buffers=50 "
                              "! audio/x-raw,format=S16LE,rate=22050,channels=1 ! wavenc ");
    case Kind::MpegRedWithAudio1s:
        return mpeg.arg(QStringLiteral("0xffff0000"))
            + QStringLiteral("audiotestsrc samplesperbuffer=1764 num-buffers=25 "
                             "! audio/x-raw,rate=44100,channels=2 ! twolamemp2enc ! mux. "
                             "mplex name=mux format=mpeg-1 ");
    case Kind::MpegGreenVideoOnly1s:
        return mpeg.arg(QStringLiteral("0xff00ff00")) + QStringLiteral("mplex name=mux format=mpeg-1 ");
    case Kind::MpegBarDisc4s: // the sample disc's encoder chain
        return bar + QStringLiteral("! mpegvideoparse ! queue ! avmux_mpeg name=mux ")
            + barSound + QStringLiteral("bitrate=192 ! mpegaudioparse ! queue ! mux. mux. ");
    case Kind::MpegBarMplex4s:
        return bar + QStringLiteral("! mux. ") + barSound + QStringLiteral("! mux. mplex name=mux format=mpeg-1 ");
    case Kind::MpegBarPsmux4s:
        return bar + QStringLiteral("! mpegvideoparse ! queue ! mpegpsmux name=mux ")
            + barSound + QStringLiteral("! mpegaudioparse ! queue ! mux. mux. ");
    }
    return {};
}

void ensureGst()
{
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}


QString cacheDir()
{
    const QString dir = QStringLiteral(MEDIA_CACHE_DIR);
    QDir().mkpath(dir);
    return dir;
}

}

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
    }
    return {"", 0};
}

QString path(Kind kind)
{
    const QString target = cacheDir() + u'/' + QString::fromLatin1(info(kind).name);
    if (QFile::exists(target))
        return target;
    // Written under a name of its own, then renamed, so that test processes
    // running side by side never see half a file.
    const QString partial = target + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    const QString launch = recipe(kind) + QStringLiteral("! filesink location=\"%1\"").arg(partial);
    QString why;
    if (!GstRun::launch(launch, &why)) {
        ADD_FAILURE() << why.toStdString();
        QFile::remove(partial);
        return target;
    }
    ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData());
    return target;
}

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

QString scratchDir()
{
    static QTemporaryDir dir;
    return dir.path();
}

std::int64_t decodedDurationMs(const QString& file)
{
    ensureGst();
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
        if (!gst_pad_is_linked(sinkPad))
            gst_pad_link(pad, sinkPad);
        gst_object_unref(sinkPad);
    }), sink);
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
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

int openFdCount()
{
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

// Every test plays through the clocked null sink: CI machines have no sound.
struct NullAudio : ::testing::Environment {
    void SetUp() override { MciDevice::setAudioSinkFactory(&MciDevice::nullAudioSink); }
};
const auto* const kNullAudio = ::testing::AddGlobalTestEnvironment(new NullAudio);

}
