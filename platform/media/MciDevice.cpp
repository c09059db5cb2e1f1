#include "MciDevice.h"

#include "mp3_frames.h"
#include "mpeg_ps.h"
#include "VideoSurface.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/pbutils/missing-plugins.h>
#include <gst/video/video.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long Open and Seek wait for GStreamer to settle before giving up. Far
// above what a local file needs, even on a loaded machine.
constexpr GstClockTime kSettleTimeout = 20 * GST_SECOND;
// How long a failed open waits for GStreamer's account of the failure.
constexpr auto kErrorGrace = std::chrono::seconds(2);

void initGStreamer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        // decodebin would otherwise pick libav's decoders for MPEG audio and
        // video: loading libav doubles the first open's time and the memory.
        for (const char* name : {"mpg123audiodec", "mpeg2dec"}) {
            if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), name)) {
                gst_plugin_feature_set_rank(f, GST_RANK_PRIMARY + 1);
                gst_object_unref(f);
            }
        }
    });
}

bool pathExists(const QByteArray& path, bool socket = false)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && (!socket || S_ISSOCK(st.st_mode));
}

bool socketIn(const char* dirVariable, const char* name)
{
    const QByteArray dir = qgetenv(dirVariable);
    return !dir.isEmpty() && pathExists(dir + '/' + name, true);
}

// Whether an audio output could work here at all, told from the sockets and
// device nodes it would use, without loading its plugin: loading the
// PulseAudio client alone takes tens of milliseconds, on every start of a
// machine without sound. The sink itself still decides when it may.
bool outputMayBeThere(const QByteArray& sink)
{
    if (sink == "pulsesink")
        return qEnvironmentVariableIsSet("PULSE_SERVER") || socketIn("XDG_RUNTIME_DIR", "pulse/native")
            || pathExists("/run/pulse/native", true) || pathExists("/var/run/pulse/native", true);
    if (sink == "pipewiresink")
        return qEnvironmentVariableIsSet("PIPEWIRE_REMOTE") || socketIn("PIPEWIRE_RUNTIME_DIR", "pipewire-0")
            || socketIn("XDG_RUNTIME_DIR", "pipewire-0");
    if (sink == "alsasink") {
        // A configuration of its own may route ALSA anywhere; otherwise it
        // needs a sound card.
        if (qEnvironmentVariableIsSet("ALSA_CONFIG_PATH") || pathExists("/etc/asound.conf")
            || pathExists(qgetenv("HOME") + "/.asoundrc"))
            return true;
        if (DIR* dir = ::opendir("/dev/snd")) {
            bool pcm = false;
            while (const dirent* entry = ::readdir(dir))
                pcm = pcm || std::strncmp(entry->d_name, "pcm", 3) == 0;
            ::closedir(dir);
            return pcm;
        }
        return false;
    }
    return pathExists("/dev/dsp") || pathExists("/dev/oss");
}

MciDevice::AudioSinkFactory& audioSinkFactory()
{
    static MciDevice::AudioSinkFactory factory = &MciDevice::systemAudioSink;
    return factory;
}

QEvent::Type deviceEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// What the streaming threads tell the main thread.
struct DeviceEvent : QEvent {
    enum Kind { EndOfStream, StreamError, Frame, Notify };
    DeviceEvent(Kind k, quint64 gen) : QEvent(deviceEventType()), kind(k), generation(gen) {}
    Kind kind;
    quint64 generation;                     // EndOfStream, StreamError: the pipeline run
    MciDevice::Outcome outcome {};          // Notify
    bool playEnd = false;                   // Notify: a play that reached its end
    quint64 session = 0;                    // Notify: the open file it belongs to
};

// State that GStreamer's threads touch, behind one lock. The main thread
// never holds the lock across a GStreamer call.
struct Shared {
    std::mutex mutex;
    std::condition_variable errorArrived;
    QObject* receiver = nullptr;
    quint64 generation = 0; // bumped whenever older stream events become stale

    GstElement* pipeline = nullptr;
    GstElement* audioBranch = nullptr;
    GstElement* videoBranch = nullptr;
    bool audioLinked = false;
    bool videoLinked = false;

    // The first failure GStreamer reported while a file was being prepared.
    bool failed = false;
    GQuark errorDomain = 0;
    int errorCode = 0;
    bool missingDecoder = false;  // a decoder for audio or video caps is missing
    bool missingOther = false;    // no element for some other data type

    GstSample* frame = nullptr;   // latest video frame, not yet shown
    bool framePosted = false;

    void post(DeviceEvent::Kind kind)
    {
        if (receiver)
            QCoreApplication::postEvent(receiver, new DeviceEvent(kind, generation));
    }
};
using SharedRef = std::shared_ptr<Shared>;

SharedRef& sharedFrom(gpointer data) { return *static_cast<SharedRef*>(data); }
void deleteSharedRef(gpointer data) { delete static_cast<SharedRef*>(data); }

GstBusSyncReply onBusMessage(GstBus*, GstMessage* msg, gpointer data)
{
    Shared& s = *sharedFrom(data);
    switch (GST_MESSAGE_TYPE(msg)) {
    case GST_MESSAGE_EOS: {
        std::lock_guard lock(s.mutex);
        s.post(DeviceEvent::EndOfStream);
        break;
    }
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(msg, &error, nullptr);
        std::lock_guard lock(s.mutex);
        if (!s.failed) {
            s.failed = true;
            s.errorDomain = error ? error->domain : 0;
            s.errorCode = error ? error->code : 0;
        }
        s.post(DeviceEvent::StreamError);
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

GstFlowReturn takeFrame(GstSample* sample, Shared& s)
{
    if (!sample)
        return GST_FLOW_OK;
    std::lock_guard lock(s.mutex);
    if (s.frame)
        gst_sample_unref(s.frame);
    s.frame = sample;
    if (!s.framePosted && s.receiver) {
        s.framePosted = true;
        QCoreApplication::postEvent(s.receiver, new DeviceEvent(DeviceEvent::Frame, s.generation));
    }
    return GST_FLOW_OK;
}

GstFlowReturn onNewSample(GstAppSink* sink, gpointer data)
{
    return takeFrame(gst_app_sink_pull_sample(sink), *sharedFrom(data));
}

GstFlowReturn onNewPreroll(GstAppSink* sink, gpointer data)
{
    return takeFrame(gst_app_sink_pull_preroll(sink), *sharedFrom(data));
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

QImage imageFromSample(GstSample* sample, double& aspect)
{
    GstVideoInfo info;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        return {};
    auto* m = new MappedFrame {gst_sample_ref(sample), {}};
    if (!gst_video_frame_map(&m->frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        gst_sample_unref(m->sample);
        delete m;
        return {};
    }
    const int w = GST_VIDEO_INFO_WIDTH(&info);
    const int h = GST_VIDEO_INFO_HEIGHT(&info);
    const int parN = std::max(1, GST_VIDEO_INFO_PAR_N(&info));
    const int parD = std::max(1, GST_VIDEO_INFO_PAR_D(&info));
    aspect = h > 0 ? double(w) * parN / (double(h) * parD) : 0;
    return QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&m->frame, 0)), w, h,
                  GST_VIDEO_FRAME_PLANE_STRIDE(&m->frame, 0), QImage::Format_RGB32, releaseMappedFrame, m);
}

// A bin with a ghost "sink" pad over a chain of elements.
GstElement* makeBranch(const char* name, std::initializer_list<GstElement*> chain)
{
    GstElement* bin = gst_bin_new(name);
    GstElement* previous = nullptr;
    for (GstElement* e : chain) {
        gst_bin_add(GST_BIN(bin), e);
        if (previous)
            gst_element_link(previous, e);
        previous = e;
    }
    GstPad* target = gst_element_get_static_pad(*chain.begin(), "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", target));
    gst_object_unref(target);
    return GST_ELEMENT(gst_object_ref_sink(bin));
}

std::int64_t toMs(gint64 ns) { return ns / GST_MSECOND; }

int openFailureCode(const Shared& s)
{
    if (s.missingDecoder)
        return MciDevice::ErrNoDecoder;
    if (s.missingOther)
        return MciDevice::ErrInvalidFile;
    if (s.errorDomain == GST_RESOURCE_ERROR)
        return MciDevice::ErrFileRead;
    if (s.errorDomain == GST_STREAM_ERROR && s.errorCode == GST_STREAM_ERROR_CODEC_NOT_FOUND)
        return MciDevice::ErrNoDecoder;
    if (s.errorDomain == GST_STREAM_ERROR || s.errorDomain == GST_CORE_ERROR)
        return MciDevice::ErrInvalidFile;
    return MciDevice::ErrNotReady;
}

} // namespace

QString MciDevice::errorString(int code)
{
    switch (code) {
    case NoError:
        return QStringLiteral("The specified command was carried out.");
    case ErrNotOpen:
        return QStringLiteral("Invalid MCI device ID. Use the ID returned when opening the MCI device.");
    case ErrNotReady:
        return QStringLiteral("The media device did not get ready to play the file. Wait a few seconds, and then try again.");
    case ErrFileNotFound:
        return QStringLiteral("Cannot find the specified file. Make sure the path and filename are correct.");
    case ErrNoDeviceForExtension:
        return QStringLiteral("The specified extension has no device type associated with it. Only .mp3, .wav, .mpg and .mpeg files can be played.");
    case ErrOutOfRange:
        return QStringLiteral("The specified parameter is out of range for the specified command.");
    case ErrInvalidFile:
        return QStringLiteral("The specified file cannot be played on the specified MCI device. The file may be corrupt, or not in the correct format.");
    case ErrWrongMode:
        return QStringLiteral("The specified MCI command cannot be carried out in the device's present mode.");
    case ErrFileRead:
        return QStringLiteral("The specified file cannot be read. Make sure it is a file and that you have permission to read it.");
    case ErrEmptyFile:
        return QStringLiteral("The specified file is empty (zero bytes) and cannot be played.");
    case ErrNoDecoder:
        return QStringLiteral("No decoder is installed for the format of the specified file.");
    case ErrPlayback:
        return QStringLiteral("The media device failed while playing the file.");
    default:
        return QStringLiteral("Unknown error code");
    }
}

void MciDevice::setAudioSinkFactory(AudioSinkFactory factory)
{
    audioSinkFactory() = factory ? std::move(factory) : AudioSinkFactory(&MciDevice::systemAudioSink);
}

GstElement* MciDevice::nullAudioSink()
{
    initGStreamer();
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

GstElement* MciDevice::systemAudioSink()
{
    initGStreamer();
    // autoaudiosink probes every sink again on each open (and a sound server
    // that is not there costs time and warnings each time): probe once.
    static const QByteArray chosen = [] {
        // The desktop's sound servers and the kernel's own outputs, in the
        // order autoaudiosink ranks them. Sinks for special set-ups (JACK,
        // OpenAL) are left out: probing them starts servers or prints errors.
        for (const char* name : {"pulsesink", "pipewiresink", "alsasink", "oss4sink", "osssink"}) {
            if (!outputMayBeThere(name))
                continue;
            GstElement* probe = gst_element_factory_make(name, nullptr);
            if (!probe)
                continue;
            const bool works = gst_element_set_state(probe, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
            gst_element_set_state(probe, GST_STATE_NULL);
            gst_object_unref(probe);
            if (works)
                return QByteArray(name);
        }
        return QByteArray();
    }();
    if (chosen.isEmpty())
        return nullAudioSink();
    if (GstElement* sink = gst_element_factory_make(chosen.constData(), nullptr))
        return sink;
    return nullAudioSink();
}

void MciDevice::prepareInBackground()
{
    // Held until the program ends, so the work is never cut off halfway.
    static std::future<void> preparing = std::async(std::launch::async, [] {
        initGStreamer();
        if (GstElement* sink = systemAudioSink())
            gst_object_unref(gst_object_ref_sink(sink));
        for (const char* name : {"coreelements", "playback", "typefindfunctions", "audioparsers", "mpg123",
                                 "audioconvert", "audioresample"})
            if (GstPlugin* plugin = gst_plugin_load_by_name(name))
                gst_object_unref(plugin);
    });
}

// ---------------------------------------------------------------------------

struct MciDevice::Private {
    // Receives what GStreamer's threads post, on the main thread.
    struct Receiver : QObject {
        explicit Receiver(Private* d) : d(d) {}
        bool event(QEvent* e) override;
        Private* d;
    };

    SharedRef shared = std::make_shared<Shared>();
    Receiver receiver {this};
    NotifyHandler handler;

    GstElement* pipeline = nullptr;
    GstElement* audioBranch = nullptr;
    GstElement* videoBranch = nullptr;
    bool hasVideo = false;
    Mode mode = Mode::NotReady;
    std::int64_t lengthMs = 0;
    std::int64_t stoppedAt = 0;   // the position while stopped
    std::int64_t lastPosition = 0;
    bool pendingPlay = false;     // a play that asked for a notification is running
    quint64 session = 0;          // the open file; bumped by every open and close

    QPointer<QWidget> display;
    QPointer<VideoSurface> surface;

    Private() { shared->receiver = &receiver; }

    quint64 bumpGeneration()
    {
        std::lock_guard lock(shared->mutex);
        return ++shared->generation;
    }
    bool isCurrent(quint64 generation)
    {
        std::lock_guard lock(shared->mutex);
        return generation == shared->generation;
    }

    void postNotify(Outcome outcome, bool playEnd = false)
    {
        auto* e = new DeviceEvent(DeviceEvent::Notify, 0);
        e->outcome = outcome;
        e->playEnd = playEnd;
        e->session = session;
        QCoreApplication::postEvent(&receiver, e);
    }
    // A command that interrupts the running play (seek, stop, close).
    void abortPendingPlay()
    {
        if (pendingPlay)
            postNotify(Outcome::Aborted);
        pendingPlay = false;
    }
    // A command asking for a notification supersedes the one still pending;
    // its own completes now or, for a play, when the play ends.
    void requestNotify(bool notify, bool completesNow, bool playEnd = false)
    {
        if (!notify)
            return;
        if (pendingPlay)
            postNotify(Outcome::Superseded);
        pendingPlay = !completesNow;
        if (completesNow)
            postNotify(Outcome::Successful, playEnd);
    }

    int build(const QString& path, bool withVideo);
    void teardown();
    void attachSurface();
    void handle(DeviceEvent* e);
};

bool MciDevice::Private::Receiver::event(QEvent* e)
{
    if (e->type() != deviceEventType())
        return QObject::event(e);
    d->handle(static_cast<DeviceEvent*>(e));
    return true;
}

void MciDevice::Private::handle(DeviceEvent* e)
{
    switch (e->kind) {
    case DeviceEvent::EndOfStream:
        if (!pipeline || !isCurrent(e->generation) || (mode != Mode::Playing && mode != Mode::Paused))
            return;
        mode = Mode::Stopped;
        stoppedAt = lengthMs;
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        if (pendingPlay) {
            pendingPlay = false;
            postNotify(Outcome::Successful, true);
        }
        return;
    case DeviceEvent::StreamError:
        if (!pipeline || !isCurrent(e->generation) || (mode != Mode::Playing && mode != Mode::Paused))
            return;
        stoppedAt = lastPosition;
        mode = Mode::Stopped;
        if (pendingPlay) {
            pendingPlay = false;
            postNotify(Outcome::Failure);
        }
        return;
    case DeviceEvent::Frame: {
        GstSample* sample = nullptr;
        {
            std::lock_guard lock(shared->mutex);
            std::swap(sample, shared->frame);
            shared->framePosted = false;
        }
        if (!sample)
            return;
        if (surface) {
            double aspect = 0;
            QImage image = imageFromSample(sample, aspect);
            if (!image.isNull())
                surface->setFrame(std::move(image), aspect);
        }
        gst_sample_unref(sample);
        return;
    }
    case DeviceEvent::Notify:
        // A play that ended just before its file was closed (or another file
        // opened) must not restart whatever is open now.
        if (e->playEnd && (e->session != session || !pipeline))
            return;
        if (handler)
            handler(e->outcome);
        return;
    }
}

int MciDevice::Private::build(const QString& path, bool withVideo)
{
    pipeline = gst_pipeline_new(nullptr);
    GstElement* source = gst_element_factory_make("filesrc", nullptr);
    GstElement* decoder = gst_element_factory_make("decodebin", nullptr);
    if (!pipeline || !source || !decoder)
        return ErrNoDecoder;
    g_object_set(source, "location", QFile::encodeName(path).constData(), nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, decoder, nullptr);
    gst_element_link(source, decoder);

    audioBranch = makeBranch("audio", {gst_element_factory_make("audioconvert", nullptr),
                                       gst_element_factory_make("audioresample", nullptr),
                                       audioSinkFactory()()});
    if (withVideo) {
        GstElement* sink = gst_element_factory_make("appsink", nullptr);
        GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING,
                                            G_BYTE_ORDER == G_LITTLE_ENDIAN ? "BGRx" : "xRGB", nullptr);
        g_object_set(sink, "caps", caps, "max-buffers", 2u, "enable-last-sample", FALSE, nullptr);
        gst_caps_unref(caps);
        GstAppSinkCallbacks callbacks {};
        callbacks.new_sample = onNewSample;
        callbacks.new_preroll = onNewPreroll;
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new SharedRef(shared), deleteSharedRef);
        videoBranch = makeBranch("video", {gst_element_factory_make("videoconvert", nullptr), sink});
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
        shared->audioLinked = shared->videoLinked = false;
        shared->failed = shared->missingDecoder = shared->missingOther = false;
        shared->errorDomain = 0;
        shared->errorCode = 0;
    }
    g_signal_connect_data(decoder, "pad-added", G_CALLBACK(onPadAdded), new SharedRef(shared),
                          [](gpointer data, GClosure*) { deleteSharedRef(data); }, GConnectFlags(0));
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, onBusMessage, new SharedRef(shared), deleteSharedRef);
    gst_object_unref(bus);
    return NoError;
}

void MciDevice::Private::teardown()
{
    bumpGeneration();
    if (pipeline) {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        GstBus* bus = gst_element_get_bus(pipeline);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
    }
    GstSample* frame = nullptr;
    {
        std::lock_guard lock(shared->mutex);
        shared->pipeline = shared->audioBranch = shared->videoBranch = nullptr;
        std::swap(frame, shared->frame);
    }
    if (frame)
        gst_sample_unref(frame);
    for (GstElement** e : {&pipeline, &audioBranch, &videoBranch}) {
        if (*e)
            gst_object_unref(*e);
        *e = nullptr;
    }
    delete surface.data();
    hasVideo = false;
    mode = Mode::NotReady;
    lengthMs = stoppedAt = lastPosition = 0;
    pendingPlay = false;
}

void MciDevice::Private::attachSurface()
{
    if (!hasVideo)
        return;
    if (!surface)
        surface = new VideoSurface(display);
    else
        surface->attach(display);
}

// ---------------------------------------------------------------------------

MciDevice::MciDevice() : d(std::make_unique<Private>())
{
}

MciDevice::~MciDevice()
{
    close();
    std::lock_guard lock(d->shared->mutex);
    d->shared->receiver = nullptr;
}

void MciDevice::setNotifyHandler(NotifyHandler handler)
{
    d->handler = std::move(handler);
}

int MciDevice::open(const QString& path, bool notify)
{
    if (d->pipeline)
        return ErrWrongMode;
    const QString ext = QFileInfo(path).suffix().toLower();
    const bool video = ext == u"mpg" || ext == u"mpeg";
    if (!video && ext != u"mp3" && ext != u"wav")
        return ErrNoDeviceForExtension;

    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT || errno == ENOTDIR ? ErrFileNotFound : ErrFileRead;
        struct stat st {};
        const bool statOk = ::fstat(fd, &st) == 0;
        char probe;
        const bool readable = statOk && S_ISREG(st.st_mode) && (st.st_size == 0 || ::read(fd, &probe, 1) == 1);
        ::close(fd);
        if (!readable)
            return ErrFileRead;
        if (st.st_size == 0)
            return ErrEmptyFile;
    }

    initGStreamer();
    if (const int error = d->build(path, video)) {
        d->teardown();
        return error;
    }
    const GstStateChangeReturn started = gst_element_set_state(d->pipeline, GST_STATE_PAUSED);
    // The length is counted while GStreamer prerolls on its own threads.
    std::optional<std::int64_t> counted;
    if (started != GST_STATE_CHANGE_FAILURE) {
        if (ext == u"mp3") {
            if (const auto frames = Mp3Frames::scanFile(path))
                counted = frames->lengthMs();
        } else if (video) {
            counted = MpegProgramStream::lengthMsOfFile(path);
        }
    }
    const GstStateChangeReturn settled = started == GST_STATE_CHANGE_FAILURE
        ? started
        : gst_element_get_state(d->pipeline, nullptr, nullptr, kSettleTimeout);
    if (settled != GST_STATE_CHANGE_SUCCESS && settled != GST_STATE_CHANGE_NO_PREROLL) {
        int error = ErrNotReady;
        {
            // decodebin may fail its state change before it posts the error
            // that says why.
            std::unique_lock lock(d->shared->mutex);
            d->shared->errorArrived.wait_for(lock, kErrorGrace, [&] { return d->shared->failed; });
            if (d->shared->failed || d->shared->missingDecoder || d->shared->missingOther)
                error = openFailureCode(*d->shared);
        }
        d->teardown();
        return error;
    }
    {
        std::lock_guard lock(d->shared->mutex);
        d->hasVideo = d->shared->videoLinked;
    }
    gint64 duration = 0;
    if (counted)
        d->lengthMs = *counted;
    else if (gst_element_query_duration(d->pipeline, GST_FORMAT_TIME, &duration) && duration > 0)
        d->lengthMs = toMs(duration);
    d->mode = Mode::Stopped;
    d->stoppedAt = 0;
    ++d->session;
    d->bumpGeneration();
    d->attachSurface();
    d->requestNotify(notify, true);
    return NoError;
}

int MciDevice::close(bool notify)
{
    if (!d->pipeline)
        return NoError;
    d->abortPendingPlay();
    d->teardown();
    ++d->session;
    d->requestNotify(notify, true);
    return NoError;
}

int MciDevice::play(bool notify)
{
    if (!d->pipeline)
        return ErrNotOpen;
    if (d->mode == Mode::Stopped && d->stoppedAt >= d->lengthMs) {
        d->requestNotify(notify, true, true); // nothing left to play
        return NoError;
    }
    if (d->mode != Mode::Playing) {
        if (gst_element_set_state(d->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
            return ErrPlayback;
        d->lastPosition = d->stoppedAt;
        d->mode = Mode::Playing;
    }
    d->requestNotify(notify, false);
    return NoError;
}

int MciDevice::pause(bool notify)
{
    if (!d->pipeline)
        return ErrNotOpen;
    if (d->mode == Mode::Playing) {
        d->lastPosition = position();
        gst_element_set_state(d->pipeline, GST_STATE_PAUSED);
        d->mode = Mode::Paused;
    }
    d->requestNotify(notify, true);
    return NoError;
}

int MciDevice::resume(bool notify)
{
    if (!d->pipeline)
        return ErrNotOpen;
    if (d->mode != Mode::Paused)
        return ErrWrongMode;
    if (gst_element_set_state(d->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return ErrPlayback;
    d->mode = Mode::Playing;
    d->requestNotify(notify, true);
    return NoError;
}

int MciDevice::seek(std::int64_t ms, bool notify)
{
    if (!d->pipeline)
        return ErrNotOpen;
    if (ms < 0 || ms > d->lengthMs)
        return ErrOutOfRange;
    d->abortPendingPlay();
    gst_element_set_state(d->pipeline, GST_STATE_PAUSED);
    // At the very end there is nothing to preroll: the device only stands
    // there, and a play from there completes at once.
    if (ms < d->lengthMs) {
        gst_element_seek_simple(d->pipeline, GST_FORMAT_TIME,
                                GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), ms * GST_MSECOND);
        if (gst_element_get_state(d->pipeline, nullptr, nullptr, kSettleTimeout) == GST_STATE_CHANGE_FAILURE) {
            d->bumpGeneration();
            d->mode = Mode::Stopped;
            d->stoppedAt = ms;
            return ErrPlayback;
        }
    }
    // Ends of stream and errors from before the seek are stale now.
    d->bumpGeneration();
    d->mode = Mode::Stopped;
    d->stoppedAt = ms;
    d->requestNotify(notify, true);
    return NoError;
}

bool MciDevice::isOpen() const
{
    return d->pipeline != nullptr;
}

MciDevice::Mode MciDevice::mode() const
{
    return d->mode;
}

std::int64_t MciDevice::position() const
{
    if (!d->pipeline)
        return 0;
    if (d->mode == Mode::Stopped)
        return d->stoppedAt;
    gint64 pos = 0;
    if (gst_element_query_position(d->pipeline, GST_FORMAT_TIME, &pos) && pos >= 0)
        d->lastPosition = std::clamp<std::int64_t>(toMs(pos), 0, d->lengthMs);
    return d->lastPosition;
}

std::int64_t MciDevice::length() const
{
    return d->lengthMs;
}

std::int64_t MciDevice::trackLength(int track) const
{
    return track == 1 ? d->lengthMs : -1;
}

bool MciDevice::hasVideo() const
{
    return d->hasVideo;
}

void MciDevice::setDisplay(QWidget* display)
{
    d->display = display;
    if (d->pipeline)
        d->attachSurface();
}
