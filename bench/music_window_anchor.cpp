// The anchor of the viewer's start: the small program a user would write for
// the same job, plainly. It starts "dorvtarh\allah.mp3" through GStreamer's
// playbin, waits until the music plays, then shows an 800 x 600 Qt window;
// nothing else. Started by viewer_start_bench in the sample disc's folder, it
// reports as the viewer does (see first_frame.h).
#include "first_frame.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <gst/gst.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    gst_init(&argc, &argv);

    GstElement* player = gst_element_factory_make("playbin", nullptr);
    if (!player) {
        std::fprintf(stderr, "error: no playbin\n");
        return 1;
    }
    gchar* uri = gst_filename_to_uri(qPrintable(QDir::current().filePath(QStringLiteral("dorvtarh/allah.mp3"))), nullptr);
    g_object_set(player, "uri", uri, nullptr);
    g_free(uri);
    gst_element_set_state(player, GST_STATE_PLAYING);
    GstState state = GST_STATE_NULL;
    if (gst_element_get_state(player, &state, nullptr, 10 * GST_SECOND) == GST_STATE_CHANGE_FAILURE
        || state != GST_STATE_PLAYING) {
        std::fprintf(stderr, "error: the music does not play\n");
        return 1;
    }

    QWidget window;
    window.resize(800, 600);
    FirstFrame::Watch watch(&window, [player] {
        GstState now = GST_STATE_NULL;
        gst_element_get_state(player, &now, nullptr, 0);
        return now == GST_STATE_PLAYING;
    });
    window.show();
    const int result = app.exec();
    gst_element_set_state(player, GST_STATE_NULL);
    gst_object_unref(player);
    return result;
}
