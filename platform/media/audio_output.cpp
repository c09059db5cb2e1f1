#include "audio_output.h"

#include "MediaPipeline.h"

#include <QByteArray>

#include <gst/gst.h>

#include <cstring>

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
    if (GstElement* sink = gst_element_factory_make(chosen.constData(), nullptr))
        return sink;
    return nullSink();
}

}
