#include "encoders.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Encoders {

namespace {

// Generous: a long lesson encodes in seconds, but the machine may be busy.
constexpr GstClockTime kFinishTimeout = 300 * GST_SECOND;

class Pipeline {
public:
    explicit Pipeline(const std::string& description)
    {
        GError* error = nullptr;
        pipeline_ = gst_parse_launch(description.c_str(), &error);
        if (error) {
            const std::string message = error->message;
            g_error_free(error);
            if (pipeline_)
                gst_object_unref(pipeline_);
            throw std::runtime_error("cannot build pipeline \"" + description + "\": " + message);
        }
    }
    ~Pipeline()
    {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    GstElement* element(const char* name)
    {
        GstElement* e = gst_bin_get_by_name(GST_BIN(pipeline_), name);
        if (!e)
            throw std::runtime_error(std::string("no element ") + name);
        gst_object_unref(e); // the bin keeps it alive
        return e;
    }

    void output(const QString& path)
    {
        g_object_set(element("out"), "location", path.toUtf8().constData(), nullptr);
        path_ = path.toStdString();
    }

    void start()
    {
        if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
            throw std::runtime_error("cannot start the encoder for " + path_);
    }

    // Waits for the end of the stream, by which time the sink has written
    // and closed its file.
    void finish()
    {
        GstBus* bus = gst_element_get_bus(pipeline_);
        GstMessage* msg = gst_bus_timed_pop_filtered(bus, kFinishTimeout,
            GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        gst_object_unref(bus);
        if (!msg)
            throw std::runtime_error("encoding " + path_ + " did not finish");
        std::string failure;
        if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR) {
            GError* error = nullptr;
            gst_message_parse_error(msg, &error, nullptr);
            failure = error ? error->message : "unknown error";
            g_clear_error(&error);
        }
        gst_message_unref(msg);
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        if (!failure.empty())
            throw std::runtime_error("encoding " + path_ + " failed: " + failure);
    }

private:
    GstElement* pipeline_ = nullptr;
    std::string path_;
};

// Whole inputs are queued at once (max-bytes 0: unlimited), so a pipeline
// that waits for one input while another fills can never stall the feeder.
void configureSource(GstElement* src, GstCaps* caps)
{
    g_object_set(src, "caps", caps, "format", GST_FORMAT_TIME, "max-bytes", guint64(0), "block", FALSE, nullptr);
    gst_caps_unref(caps);
}

GstCaps* audioCaps(const Synth::Pcm& pcm)
{
    return gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, "S16LE", "layout", G_TYPE_STRING,
        "interleaved", "rate", G_TYPE_INT, pcm.rate, "channels", G_TYPE_INT, pcm.channels, nullptr);
}

void push(GstElement* src, GstBuffer* buffer)
{
    if (gst_app_src_push_buffer(GST_APP_SRC(src), buffer) != GST_FLOW_OK)
        throw std::runtime_error("the encoder refused its input");
}

// Audio from frame `from` up to `to` (frames of all channels).
void pushAudio(GstElement* src, const Synth::Pcm& pcm, size_t from, size_t to)
{
    const auto channels = size_t(pcm.channels);
    const size_t bytes = (to - from) * channels * sizeof(int16_t);
    GstBuffer* buffer = gst_buffer_new_memdup(pcm.samples.data() + from * channels, bytes);
    GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(from, GST_SECOND, guint64(pcm.rate));
    GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(to, GST_SECOND, guint64(pcm.rate)) - GST_BUFFER_PTS(buffer);
    push(src, buffer);
}

void pushAllAudio(GstElement* src, const Synth::Pcm& pcm)
{
    const size_t frames = pcm.samples.size() / size_t(pcm.channels);
    const auto chunk = size_t(pcm.rate); // one second a buffer
    for (size_t from = 0; from < frames; from += chunk)
        pushAudio(src, pcm, from, std::min(frames, from + chunk));
    gst_app_src_end_of_stream(GST_APP_SRC(src));
}

}

void initialize()
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
}

void mp3(const Synth::Pcm& pcm, BitRate mode, int kbps, const QString& path)
{
    const std::string encoder = mode == BitRate::Constant
        ? "lamemp3enc target=bitrate cbr=true bitrate=" + std::to_string(kbps)
        : "lamemp3enc target=quality quality=5 ! mpegaudioparse ! xingmux";
    Pipeline p("appsrc name=src ! audioconvert ! " + encoder + " ! filesink name=out");
    configureSource(p.element("src"), audioCaps(pcm));
    p.output(path);
    p.start();
    pushAllAudio(p.element("src"), pcm);
    p.finish();
}

void wav(const Synth::Pcm& pcm, const QString& path)
{
    Pipeline p("appsrc name=src ! wavenc ! filesink name=out");
    configureSource(p.element("src"), audioCaps(pcm));
    p.output(path);
    p.start();
    pushAllAudio(p.element("src"), pcm);
    p.finish();
}

void mpeg1(const std::function<QImage(int)>& frame, const Synth::Pcm& audio, const QString& path)
{
    // mplex orders its packs by the arrival of its inputs and so differs from
    // run to run; FFmpeg's MPEG-1 systems muxer orders them by time alone.
    Pipeline p(
        "appsrc name=video ! videoconvert ! video/x-raw,format=I420 ! mpeg2enc format=0 ! mpegvideoparse ! queue"
        " ! avmux_mpeg name=mux ! filesink name=out"
        " appsrc name=audio ! audioconvert ! twolamemp2enc bitrate=192 ! mpegaudioparse ! queue ! mux.");
    configureSource(p.element("video"),
        gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT, kVideoWidth,
            "height", G_TYPE_INT, kVideoHeight, "framerate", GST_TYPE_FRACTION, kVideoFps, 1,
            "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr));
    configureSource(p.element("audio"), audioCaps(audio));
    p.output(path);
    p.start();

    const int frames = int(audio.seconds() * kVideoFps);
    GstElement* videoSrc = p.element("video");
    for (int i = 0; i < frames; ++i) {
        const QImage image = frame(i).convertToFormat(QImage::Format_RGB32);
        if (image.width() != kVideoWidth || image.height() != kVideoHeight)
            throw std::runtime_error("video frame of the wrong size");
        const auto rowBytes = size_t(kVideoWidth) * 4;
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, rowBytes * kVideoHeight, nullptr);
        GstMapInfo map;
        gst_buffer_map(buffer, &map, GST_MAP_WRITE);
        for (int y = 0; y < kVideoHeight; ++y)
            memcpy(map.data + size_t(y) * rowBytes, image.constScanLine(y), rowBytes);
        gst_buffer_unmap(buffer, &map);
        GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(guint64(i), GST_SECOND, kVideoFps);
        GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(guint64(i + 1), GST_SECOND, kVideoFps) - GST_BUFFER_PTS(buffer);
        push(videoSrc, buffer);
    }
    gst_app_src_end_of_stream(GST_APP_SRC(videoSrc));
    pushAllAudio(p.element("audio"), audio);
    p.finish();
}

}
