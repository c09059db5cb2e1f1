#include "audio_output.h"

#include "MediaPipeline.h"

#include <QByteArray>
#include <QString>

#include <gst/gst.h>

#include <cstring>
#include <mutex>

#include <dirent.h>
#include <sys/stat.h>

namespace AudioOutput {

namespace {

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

SinkFactory& factory()
{
    static SinkFactory current = &systemSink;
    return current;
}

struct Identity {
    QByteArray name, desktopEntry, iconName;
};

// Read where sinks are made, which the start-up's probe does off the main thread.
std::mutex identityLock;
Identity identity;

// PulseAudio's sink names its stream after the last title among the
// stream's tags, "Playback Stream" without one, whatever the properties say.
// The first tag event of every stream (the decoders send one, with the codec
// at least) gets the program's name when it has no title; a title of the
// media's own, in it or in a later event, names the stream instead.
struct StreamTitle {
    QByteArray name;
    bool given = false;   // for the present stream
};

GstPadProbeReturn titleTheStream(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* title = static_cast<StreamTitle*>(data);
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START)
        title->given = false;
    if (GST_EVENT_TYPE(event) != GST_EVENT_TAG || title->given)
        return GST_PAD_PROBE_OK;
    title->given = true;
    GstTagList* tags = nullptr;
    gst_event_parse_tag(event, &tags);
    gchar* own = nullptr;
    if (gst_tag_list_get_string(tags, GST_TAG_TITLE, &own)) {
        g_free(own);
        return GST_PAD_PROBE_OK;
    }
    GstTagList* titled = gst_tag_list_copy(tags);
    gst_tag_list_add(titled, GST_TAG_MERGE_REPLACE, GST_TAG_TITLE, title->name.constData(), nullptr);
    GST_PAD_PROBE_INFO_DATA(info) = gst_event_new_tag(titled);
    gst_event_unref(event);
    return GST_PAD_PROBE_OK;
}

}

// The sound servers' own property names (PulseAudio's proplist, which
// PipeWire takes over): without them the settings list the program's file
// name ("Kestrav.dll") and a "Playback Stream" without icon.
void labelSink(GstElement* sink)
{
    const std::lock_guard lock(identityLock);
    if (identity.name.isEmpty())
        return;
    GObjectClass* sinkClass = G_OBJECT_GET_CLASS(sink);
    if (g_object_class_find_property(sinkClass, "client-name"))
        g_object_set(sink, "client-name", identity.name.constData(), nullptr);
    GstStructure* properties = gst_structure_new("properties",
        "media.role", G_TYPE_STRING, "music",
        "media.name", G_TYPE_STRING, identity.name.constData(),
        "application.name", G_TYPE_STRING, identity.name.constData(),
        "application.id", G_TYPE_STRING, identity.desktopEntry.constData(),
        "application.icon_name", G_TYPE_STRING, identity.iconName.constData(),
        "media.icon_name", G_TYPE_STRING, identity.iconName.constData(),
        nullptr);
    // The stream's (both servers), and PipeWire's connection, which is
    // listed on its own.
    for (const char* property : {"stream-properties", "client-properties"})
        if (g_object_class_find_property(sinkClass, property))
            g_object_set(sink, property, properties, nullptr);
    gst_structure_free(properties);
    if (GstPad* pad = gst_element_get_static_pad(sink, "sink")) {
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, titleTheStream,
                          new StreamTitle{identity.name}, [](gpointer title) { delete static_cast<StreamTitle*>(title); });
        gst_object_unref(pad);
    }
}

void setFactory(SinkFactory sinkFactory)
{
    factory() = sinkFactory ? std::move(sinkFactory) : SinkFactory(&systemSink);
}

GstElement* makeSink()
{
    return factory()();
}

GstElement* nullSink()
{
    MediaPipeline::initialize();
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

GstElement* systemSink()
{
    MediaPipeline::initialize();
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
        return nullSink();
    if (GstElement* sink = gst_element_factory_make(chosen.constData(), nullptr)) {
        labelSink(sink);
        return sink;
    }
    return nullSink();
}

void setStreamIdentity(const QString& name, const QString& desktopEntry, const QString& iconName)
{
    const std::lock_guard lock(identityLock);
    identity = {name.toUtf8(), desktopEntry.toUtf8(), iconName.toUtf8()};
}

}
