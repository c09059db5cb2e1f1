#pragma once

#include <QString>

typedef struct _GstElement GstElement;

// Media for the tests, made by GStreamer's own elements.
namespace GstRun {

// Starts GStreamer as the programs start it, once per process.
void start();

// Runs a built pipeline until its end of stream and stops it; false when it
// reports an error or runs past five minutes. The pipeline stays the caller's.
bool toEnd(GstElement* pipeline);

// Builds a pipeline from a gst-launch description (GStreamer initialised on
// first use) and runs it to its end; on failure, says why in *why.
bool launch(const QString& description, QString* why = nullptr);

}
