#pragma once

#include <functional>

class QString;

struct _GstElement;

// The audio output every pipeline plays through: the machine's own, probed
// once per process, or a clocked null sink where there is none (and in
// tests), so positions advance and plays complete in real time either way.
// Inside the media layer only: the devices' users choose through
// MciDevice::setOutput and see no GStreamer type.
namespace AudioOutput {

// Returns a new, floating GStreamer sink element; runs on the main thread at
// each open.
using SinkFactory = std::function<_GstElement*()>;

// An empty factory restores systemSink().
void setFactory(SinkFactory factory);
// A sink from the present factory.
_GstElement* makeSink();

// The machine's audio output; when none works, nullSink().
_GstElement* systemSink();
// Plays silently in real time.
_GstElement* nullSink();

// What the machine's output tells the sound server about the program's
// streams, for the sound settings to show: the program's name, its desktop
// entry and its icon. Streams are marked as music.
void setStreamIdentity(const QString& name, const QString& desktopEntry, const QString& iconName);
// Puts that identity on a sink; systemSink() does it to every sink it makes.
void labelSink(_GstElement* sink);

}
