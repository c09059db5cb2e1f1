#pragma once

#include <map>
#include <string>

// GStreamer's leaks tracer, which counts every GstObject GStreamer makes
// from its start until the object is finalized: pipelines, elements, pads,
// buses, clocks. A test program turns it on before GStreamer starts (a
// namespace-scope constant initialised by enable() does) and compares what
// is alive at two moments.
namespace GstLeaks {

using Counts = std::map<std::string, int>; // type name: objects alive

// Asks for the tracer in the environment GStreamer reads as it starts;
// true when asked.
bool enable();
// Whether the tracer runs (GStreamer started after enable()).
bool running();
// The objects alive now, by type; empty when the tracer does not run.
Counts live();
// The types of which more objects are alive now than before, and how many more.
Counts grown(const Counts& before, const Counts& now);

}
