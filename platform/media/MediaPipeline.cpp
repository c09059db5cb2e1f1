#include "MediaPipeline.h"

#include "ProgramStreamSeek.h"
#include "audio_output.h"
#include "mp3_frames.h"
#include "mpeg_ps.h"
#include "wave_file.h"
#include "wave_source.h"

#include <QCoreApplication>
#include <QFile>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/pbutils/missing-plugins.h>
#include <gst/video/video.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

GST_DEBUG_CATEGORY_STATIC(mediaDebug);
#define GST_CAT_DEFAULT mediaDebug

namespace {

// How long open and seek wait for GStreamer to settle before giving up. Far
// above what a local file needs, even on a loaded machine.
constexpr GstClockTime kSettleTimeout = 20 * GST_SECOND;
// How long a failed open waits for GStreamer's account of the failure.
constexpr auto kErrorGrace = std::chrono::seconds(2);

// Numbers the runs of every pipeline in the process, so a report can never
// be taken for one of a later pipeline.
std::atomic<quint64> lastRun {0};

// State that GStreamer's threads touch, behind one lock. The main thread
// never holds the lock across a GStreamer call.
struct Shared {
    std::mutex mutex;
    std::condition_variable errorArrived;
    QObject* receiver = nullptr;
    quint64 run = 0;

    GstElement* pipeline = nullptr;
    GstElement* audioBranch = nullptr;
    GstElement* videoBranch = nullptr;
    bool audioLinked = false;
    bool videoLinked = false;

    // The first failure GStreamer reported.
    bool failed = false;
    GQuark errorDomain = 0;
    int errorCode = 0;
    bool missingDecoder = false;  // a decoder for audio or video caps is missing
    bool missingOther = false;    // no element for some other data type

    GstSample* frame = nullptr;   // latest video frame, not yet taken
    bool framePosted = false;

    void post(MediaPipeline::Report::What what)
    {
        if (receiver)
            QCoreApplication::postEvent(receiver, new MediaPipeline::Report(what, run));
    }
};
using SharedRef = std::shared_ptr<Shared>;

SharedRef& sharedFrom(gpointer data) { return *static_cast<SharedRef*>(data); }
void deleteSharedRef(gpointer data) { delete static_cast<SharedRef*>(data); }

// What the bus says of errors and warnings, for GST_DEBUG=kestrunmedia:4.
void logProblem(GstMessage* msg)
{
    if (gst_debug_category_get_threshold(mediaDebug) < GST_LEVEL_WARNING)
        return;
    GError* error = nullptr;
    gchar* detail = nullptr;
    const bool isError = GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR;
    if (isError)
        gst_message_parse_error(msg, &error, &detail);
    else
        gst_message_parse_warning(msg, &error, &detail);
    GST_WARNING("%s from %s: %s (%s)", isError ? "error" : "warning", GST_MESSAGE_SRC_NAME(msg),
                error ? error->message : "", detail ? detail : "");
    g_clear_error(&error);
    g_free(detail);
}

GstBusSyncReply onBusMessage(GstBus*, GstMessage* msg, gpointer data)
{
    Shared& s = *sharedFrom(data);
    switch (GST_MESSAGE_TYPE(msg)) {
    case GST_MESSAGE_WARNING:
        logProblem(msg);
        break;
    case GST_MESSAGE_EOS: {
        std::lock_guard lock(s.mutex);
        s.post(MediaPipeline::Report::EndOfStream);
        break;
    }
    case GST_MESSAGE_SEGMENT_DONE: {
        std::lock_guard lock(s.mutex);
        s.post(MediaPipeline::Report::LoopEnd);
        break;
    }
    case GST_MESSAGE_ERROR: {
        logProblem(msg);
        GError* error = nullptr;
        gst_message_parse_error(msg, &error, nullptr);
        std::lock_guard lock(s.mutex);
        if (!s.failed) {
            s.failed = true;
            s.errorDomain = error ? error->domain : 0;
            s.errorCode = error ? error->code : 0;
        }
        s.post(MediaPipeline::Report::Error);
        s.errorArrived.notify_all();
        if (error)
            g_error_free(error);
        break;
    }
    case GST_MESSAGE_ELEMENT:
        if (gst_is_missing_plugin_message(msg)) {
            const GstStructure* st = gst_message_get_structure(msg);
            GstCaps* caps = nullptr;
            gst_structure_get(st, "detail", GST_TYPE_CAPS, &caps, nullptr);
            bool media = false;
            if (caps && !gst_caps_is_empty(caps) && !gst_caps_is_any(caps)) {
                const QByteArray type = gst_structure_get_name(gst_caps_get_structure(caps, 0));
                media = type.startsWith("audio/") || type.startsWith("video/");
            }
            if (caps)
                gst_caps_unref(caps);
            std::lock_guard lock(s.mutex);
            (media ? s.missingDecoder : s.missingOther) = true;
        }
        break;
    default:
        break;
    }
    // Nothing is left on the bus: no GLib main loop ever drains it. A handler
    // that drops a message owns it.
    gst_message_unref(msg);
    return GST_BUS_DROP;
}

// decodebin exposes one raw pad per stream; the first audio and the first
// video stream are linked to the branches prepared on the main thread.
void onPadAdded(GstElement*, GstPad* pad, gpointer data)
{
    Shared& s = *sharedFrom(data);
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const QByteArray type = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    gst_caps_unref(caps);

    GstElement* branch = nullptr;
    GstElement* pipeline = nullptr;
    {
        std::lock_guard lock(s.mutex);
        if (type.startsWith("audio/") && s.audioBranch && !s.audioLinked) {
            branch = s.audioBranch;
            s.audioLinked = true;
        } else if (type.startsWith("video/") && s.videoBranch && !s.videoLinked) {
            branch = s.videoBranch;
            s.videoLinked = true;
        }
        if (branch)
            pipeline = s.pipeline;
    }
    if (!branch)
        return;
    // The main thread keeps its own reference to the branch and stops every
    // streaming thread before letting go of it.
    const bool added = GST_OBJECT_PARENT(branch) != nullptr;
    if (!added)
        gst_bin_add(GST_BIN(pipeline), branch);
    GstPad* sink = gst_element_get_static_pad(branch, "sink");
    gst_pad_link(pad, sink);
    gst_object_unref(sink);
    if (!added)
        gst_element_sync_state_with_parent(branch);
}

GstFlowReturn takeSample(GstSample* pulled, Shared& s)
{
    if (!pulled)
        return GST_FLOW_OK;
    // appsink hands out the one sample it fills again and again, and cannot
    // set new caps on it while the picture on show still holds it.
    GstSample* sample = gst_sample_new(gst_sample_get_buffer(pulled), gst_sample_get_caps(pulled), nullptr, nullptr);
    gst_sample_unref(pulled);
    std::lock_guard lock(s.mutex);
    if (s.frame)
        gst_sample_unref(s.frame);
    s.frame = sample;
    if (!s.framePosted && s.receiver) {
        s.framePosted = true;
        QCoreApplication::postEvent(s.receiver, new MediaPipeline::Report(MediaPipeline::Report::Frame, s.run));
    }
    return GST_FLOW_OK;
}

GstFlowReturn onNewSample(GstAppSink* sink, gpointer data)
{
    return takeSample(gst_app_sink_pull_sample(sink), *sharedFrom(data));
}

GstFlowReturn onNewPreroll(GstAppSink* sink, gpointer data)
{
    return takeSample(gst_app_sink_pull_preroll(sink), *sharedFrom(data));
}

// Wraps a mapped frame in a QImage without copying; the image keeps the
// sample alive until it is dropped.
struct MappedFrame {
    GstSample* sample;
    GstVideoFrame frame;
};

void releaseMappedFrame(void* data)
{
    auto* m = static_cast<MappedFrame*>(data);
    gst_video_frame_unmap(&m->frame);
    gst_sample_unref(m->sample);
    delete m;
}

std::optional<MediaPipeline::Frame> frameFromSample(GstSample* sample)
{
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        return std::nullopt;
    auto* m = new MappedFrame {gst_sample_ref(sample), {}};
    if (!gst_video_frame_map(&m->frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        gst_sample_unref(m->sample);
        delete m;
        return std::nullopt;
    }
    const int w = GST_VIDEO_INFO_WIDTH(&info);
    const int h = GST_VIDEO_INFO_HEIGHT(&info);
    const int parN = std::max(1, GST_VIDEO_INFO_PAR_N(&info));
    const int parD = std::max(1, GST_VIDEO_INFO_PAR_D(&info));
    MediaPipeline::Frame frame;
    frame.aspect = h > 0 ? double(w) * parN / (double(h) * parD) : 0;
    frame.image = QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&m->frame, 0)), w, h,
                         GST_VIDEO_FRAME_PLANE_STRIDE(&m->frame, 0), QImage::Format_RGB32, releaseMappedFrame, m);
    return frame;
}

// A bin with a ghost "sink" pad over a chain of elements. The chains are
// converters into a sink, raw media throughout: linked without comparing
// their pads' caps, which for a converter's every format and layout costs
// more than the rest of the pipeline's building. Caps are agreed on while
// the pipeline starts, as ever.
GstElement* makeBranch(const char* name, std::initializer_list<GstElement*> chain)
{
    GstElement* bin = gst_bin_new(name);
    GstElement* previous = nullptr;
    for (GstElement* e : chain) {
        gst_bin_add(GST_BIN(bin), e);
        if (previous)
            gst_element_link_pads_full(previous, "src", e, "sink", GST_PAD_LINK_CHECK_NOTHING);
        previous = e;
    }
    GstPad* target = gst_element_get_static_pad(*chain.begin(), "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", target));
    gst_object_unref(target);
    return GST_ELEMENT(gst_object_ref_sink(bin));
}

GstElement* makeVideoBranch(const SharedRef& shared)
{
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING,
                                        G_BYTE_ORDER == G_LITTLE_ENDIAN ? "BGRx" : "xRGB", nullptr);
    g_object_set(sink, "caps", caps, "max-buffers", 2u, "enable-last-sample", FALSE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks {};
    callbacks.new_sample = onNewSample;
    callbacks.new_preroll = onNewPreroll;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new SharedRef(shared), deleteSharedRef);
    return makeBranch("video", {gst_element_factory_make("videoconvert", nullptr), sink});
}

std::int64_t toMs(gint64 ns) { return ns / GST_MSECOND; }

MediaPipeline::Failure failureOf(const Shared& s)
{
    using Failure = MediaPipeline::Failure;
    if (s.missingDecoder)
        return Failure::NoDecoder;
    if (s.missingOther)
        return Failure::NotMedia;
    if (s.errorDomain == GST_RESOURCE_ERROR)
        return Failure::Unreadable;
    if (s.errorDomain == GST_STREAM_ERROR && s.errorCode == GST_STREAM_ERROR_CODEC_NOT_FOUND)
        return Failure::NoDecoder;
    if (s.errorDomain == GST_STREAM_ERROR || s.errorDomain == GST_CORE_ERROR)
        return Failure::NotMedia;
    return Failure::NotReady;
}

// What the file itself says of its timing, where GStreamer's estimates fall
// short.
struct FileTiming {
    std::optional<std::int64_t> lengthMs;
    std::int64_t startMs = 0;    // where GStreamer's stream time puts the first time stamp
    std::int64_t seekLeadMs = 0; // see ProgramStreamSeek
};

FileTiming readTiming(const QString& path, MediaPipeline::Kind kind, const std::optional<WaveFile::Format>& wave)
{
    FileTiming t;
    switch (kind) {
    case MediaPipeline::Kind::Mp3:
        if (const auto frames = Mp3Frames::scanFile(path))
            t.lengthMs = frames->lengthMs();
        break;
    case MediaPipeline::Kind::ProgramStream:
        if (const auto ps = MpegProgramStream::timingOfFile(path)) {
            t.lengthMs = ps->lengthMs;
            t.startMs = ps->startMs;
            t.seekLeadMs = ps->seekLeadMs;
        }
        break;
    case MediaPipeline::Kind::Wave:
        // GStreamer times the other codings right.
        if (wave && wave->isAdpcm()) {
            t.lengthMs = wave->adpcmLengthMs();
        } else if (wave && wave->isMpeg()) {
            if (const auto frames = Mp3Frames::scanFile(path, wave->dataOffset, wave->dataSize))
                t.lengthMs = frames->lengthMs();
        }
        break;
    }
    return t;
}

} // namespace

MediaPipeline::Report::Report(What what, quint64 run) : QEvent(eventType()), what(what), run(run)
{
}

QEvent::Type MediaPipeline::Report::eventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

struct MediaPipeline::Private {
    SharedRef shared = std::make_shared<Shared>();
    GstElement* pipeline = nullptr;
    GstElement* audioBranch = nullptr;
    GstElement* videoBranch = nullptr;
    std::unique_ptr<ProgramStreamSeek> programStreamSeek;
    std::optional<WaveFile::Format> wave;
    FileTiming timing;
    std::int64_t lengthMs = 0;
    bool hasVideo = false;
    bool opened = false;
    double rate = 1.0;
    std::optional<Loop> loop;

    Failure build(const QString& path, bool withVideo);
    // A seek to ms with the rate and the loop; a flushing one waits until
    // the pipeline has settled.
    bool seek(std::int64_t ms, bool flush = true);
};

void MediaPipeline::initialize()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        GST_DEBUG_CATEGORY_INIT(mediaDebug, "kestrunmedia", 0, "media devices: what their pipelines report");
        // decodebin would otherwise pick libav's decoder for MPEG audio:
        // loading libav doubles the first open's time and the memory. MPEG
        // video keeps libav's decoder, which GStreamer ranks first: mpeg2dec
        // forgets the sequence header at every flush, so after a seek in a
        // stream that carries it only once it decodes nothing at all.
        if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), "mpg123audiodec")) {
            gst_plugin_feature_set_rank(f, GST_RANK_PRIMARY + 1);
            gst_object_unref(f);
        }
    });
}

void MediaPipeline::prepare()
{
    initialize();
    if (GstElement* sink = AudioOutput::systemSink())
        gst_object_unref(gst_object_ref_sink(sink));
    for (const char* name : {"coreelements", "playback", "typefindfunctions", "audioparsers", "mpg123",
                             "audioconvert", "audioresample"})
        if (GstPlugin* plugin = gst_plugin_load_by_name(name))
            gst_object_unref(plugin);
}

MediaPipeline::MediaPipeline(QObject* receiver) : d(std::make_unique<Private>())
{
    d->shared->receiver = receiver;
    startNewRun();
}

MediaPipeline::~MediaPipeline()
{
    if (d->pipeline) {
        gst_element_set_state(d->pipeline, GST_STATE_NULL);
        GstBus* bus = gst_element_get_bus(d->pipeline);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
    }
    GstSample* frame = nullptr;
    {
        std::lock_guard lock(d->shared->mutex);
        d->shared->receiver = nullptr;
        d->shared->pipeline = d->shared->audioBranch = d->shared->videoBranch = nullptr;
        std::swap(frame, d->shared->frame);
    }
    if (frame)
        gst_sample_unref(frame);
    for (GstElement* e : {d->pipeline, d->audioBranch, d->videoBranch})
        if (e)
            gst_object_unref(e);
}

MediaPipeline::Failure MediaPipeline::Private::build(const QString& path, bool withVideo)
{
    pipeline = gst_pipeline_new(nullptr);
    GstElement* decoder = gst_element_factory_make("decodebin", nullptr);
    if (!decoder)
        return Failure::NoDecoder;
    gst_bin_add(GST_BIN(pipeline), decoder);
    GstElement* source = nullptr;
    if (wave && WaveSource::serves(*wave)) {
        if (!(source = WaveSource::make(path, *wave)))
            return Failure::Unreadable;
    } else if ((source = gst_element_factory_make("filesrc", nullptr))) {
        g_object_set(source, "location", QFile::encodeName(path).constData(), nullptr);
    } else {
        return Failure::NoDecoder;
    }
    gst_bin_add(GST_BIN(pipeline), source);
    gst_element_link(source, decoder);

    // scaletempo plays a rate other than 1 at the sound's own pitch (and
    // passes rate 1 through untouched); it takes floating-point or 16-bit
    // samples, which the first converter gives it.
    audioBranch = makeBranch("audio", {gst_element_factory_make("audioconvert", nullptr),
                                       gst_element_factory_make("scaletempo", nullptr),
                                       gst_element_factory_make("audioconvert", nullptr),
                                       gst_element_factory_make("audioresample", nullptr),
                                       AudioOutput::makeSink()});
    if (withVideo) {
        videoBranch = makeVideoBranch(shared);
    } else {
        // An audio file must have an audio stream: its output gets ready
        // while decodebin is still finding the stream's type.
        gst_bin_add(GST_BIN(pipeline), audioBranch);
    }
    {
        std::lock_guard lock(shared->mutex);
        shared->pipeline = pipeline;
        shared->audioBranch = audioBranch;
        shared->videoBranch = videoBranch;
    }
    g_signal_connect_data(decoder, "pad-added", G_CALLBACK(onPadAdded), new SharedRef(shared),
                          [](gpointer data, GClosure*) { deleteSharedRef(data); }, GConnectFlags(0));
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, onBusMessage, new SharedRef(shared), deleteSharedRef);
    gst_object_unref(bus);
    return Failure::None;
}

MediaPipeline::Failure MediaPipeline::open(const QString& path, Kind kind)
{
    initialize();
    if (kind == Kind::Wave)
        d->wave = WaveFile::readFile(path);
    if (const Failure failure = d->build(path, kind == Kind::ProgramStream); failure != Failure::None)
        return failure;
    if (kind == Kind::ProgramStream)
        d->programStreamSeek = std::make_unique<ProgramStreamSeek>(d->pipeline);
    const GstStateChangeReturn started = gst_element_set_state(d->pipeline, GST_STATE_PAUSED);
    // The file is read while GStreamer prerolls on its own threads.
    if (started != GST_STATE_CHANGE_FAILURE)
        d->timing = readTiming(path, kind, d->wave);
    const GstStateChangeReturn settled = started == GST_STATE_CHANGE_FAILURE
        ? started
        : gst_element_get_state(d->pipeline, nullptr, nullptr, kSettleTimeout);
    if (settled != GST_STATE_CHANGE_SUCCESS && settled != GST_STATE_CHANGE_NO_PREROLL) {
        // decodebin may fail its state change before it posts the error
        // that says why.
        std::unique_lock lock(d->shared->mutex);
        d->shared->errorArrived.wait_for(lock, kErrorGrace, [&] { return d->shared->failed; });
        if (d->shared->failed || d->shared->missingDecoder || d->shared->missingOther)
            return failureOf(*d->shared);
        return Failure::NotReady;
    }
    {
        std::lock_guard lock(d->shared->mutex);
        d->hasVideo = d->shared->videoLinked;
    }
    gint64 duration = 0;
    if (d->timing.lengthMs)
        d->lengthMs = *d->timing.lengthMs;
    else if (gst_element_query_duration(d->pipeline, GST_FORMAT_TIME, &duration) && duration > 0)
        d->lengthMs = toMs(duration);
    // The demuxer's first segment has its own idea of where the stream
    // starts; a seek makes it count time as every later seek does. A rate
    // other than 1 comes with a seek too.
    if ((d->programStreamSeek || d->rate != 1.0) && !d->seek(0))
        return Failure::NotReady;
    d->opened = true;
    startNewRun();
    return Failure::None;
}

std::int64_t MediaPipeline::lengthMs() const
{
    return d->lengthMs;
}

bool MediaPipeline::hasVideo() const
{
    return d->hasVideo;
}

bool MediaPipeline::play()
{
    return gst_element_set_state(d->pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
}

void MediaPipeline::pause()
{
    gst_element_set_state(d->pipeline, GST_STATE_PAUSED);
}

bool MediaPipeline::seek(std::int64_t ms)
{
    gst_element_set_state(d->pipeline, GST_STATE_PAUSED);
    return d->seek(ms);
}

bool MediaPipeline::skip(std::int64_t ms)
{
    return d->seek(ms);
}

bool MediaPipeline::Private::seek(std::int64_t ms, bool flush)
{
    const std::int64_t target = (ms + timing.startMs) * GST_MSECOND;
    int flags = GST_SEEK_FLAG_ACCURATE;
    if (flush)
        flags |= GST_SEEK_FLAG_FLUSH;
    std::int64_t stop = -1;
    if (loop && ms < loop->endMs && !programStreamSeek) {
        flags |= GST_SEEK_FLAG_SEGMENT;
        stop = (loop->endMs + timing.startMs) * GST_MSECOND;
    }
    bool sent;
    if (programStreamSeek) {
        sent = programStreamSeek->seek(rate, GstSeekFlags(flags), target, stop, timing.seekLeadMs * GST_MSECOND);
    } else {
        // A stop of none, set: a seek of type none would keep a loop's old stop.
        sent = gst_element_seek(pipeline, rate, GST_FORMAT_TIME, GstSeekFlags(flags), GST_SEEK_TYPE_SET, target,
                                GST_SEEK_TYPE_SET, stop < 0 ? GST_CLOCK_TIME_NONE : stop);
    }
    if (!flush)
        return sent;
    return gst_element_get_state(pipeline, nullptr, nullptr, kSettleTimeout) != GST_STATE_CHANGE_FAILURE;
}

bool MediaPipeline::setRate(double rate, std::int64_t atMs)
{
    if (rate == d->rate)
        return true;
    d->rate = rate;
    if (!d->opened)
        return true;
    // Short of the very end, where there would be nothing to preroll.
    return d->seek(std::clamp<std::int64_t>(atMs, 0, std::max<std::int64_t>(0, d->lengthMs - 1)));
}

double MediaPipeline::rate() const
{
    return d->rate;
}

void MediaPipeline::setLoop(std::optional<Loop> loop)
{
    d->loop = loop;
}

std::optional<MediaPipeline::Loop> MediaPipeline::loop() const
{
    return d->loop;
}

bool MediaPipeline::seamlessLoops() const
{
    return !d->programStreamSeek;
}

bool MediaPipeline::loopBack()
{
    return d->loop && d->seek(d->loop->startMs, false);
}

std::optional<std::int64_t> MediaPipeline::positionMs() const
{
    gint64 pos = 0;
    if (gst_element_query_position(d->pipeline, GST_FORMAT_TIME, &pos) && pos >= 0)
        return toMs(pos) - d->timing.startMs;
    return std::nullopt;
}

void MediaPipeline::startNewRun()
{
    std::lock_guard lock(d->shared->mutex);
    d->shared->run = ++lastRun;
}

MediaPipeline::Failure MediaPipeline::failure() const
{
    std::lock_guard lock(d->shared->mutex);
    return d->shared->failed ? failureOf(*d->shared) : Failure::None;
}

bool MediaPipeline::isCurrent(const Report& report) const
{
    std::lock_guard lock(d->shared->mutex);
    return report.run == d->shared->run;
}

std::optional<MediaPipeline::Frame> MediaPipeline::takeFrame()
{
    GstSample* sample = nullptr;
    {
        std::lock_guard lock(d->shared->mutex);
        std::swap(sample, d->shared->frame);
        d->shared->framePosted = false;
    }
    if (!sample)
        return std::nullopt;
    auto frame = frameFromSample(sample);
    gst_sample_unref(sample);
    return frame;
}
