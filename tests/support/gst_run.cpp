#include "gst_run.h"

#include "media/MediaPipeline.h"

#include <gst/gst.h>


namespace GstRun {

bool toEnd(GstElement* pipeline)
{
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* msg = gst_bus_timed_pop_filtered(bus, 300 * GST_SECOND,
                                                 GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
    if (msg)
        gst_message_unref(msg);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    return ok;
}

void start()
{
    MediaPipeline::initialize();
}

bool launch(const QString& description, QString* why)
{
    start();
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    QString problem;
    if (error) {
        problem = QStringLiteral("cannot build %1: %2").arg(description, QString::fromUtf8(error->message));
        g_error_free(error);
    }
    const bool ok = pipeline && problem.isEmpty() && toEnd(pipeline);
    if (pipeline)
        gst_object_unref(pipeline);
    if (!ok && problem.isEmpty())
        problem = QStringLiteral("running failed: %1").arg(description);
    if (why)
        *why = ok ? QString() : problem;
    return ok;
}

}
