// The floor under the viewer start benchmark: the least a program can do
// before a first frame that must find the menu music playing. It starts,
// initialises GStreamer, prerolls "dorvtarh\allah.mp3" with the decoder our
// media layer prefers and sets it playing, and shows no window at all.
// Started by viewer_start_bench in the sample disc's folder; it reports as
// the first-frame programs do (see first_frame.h), the frame line once the
// music plays.
#include "peak_memory.h"

#include <gst/gst.h>

#include <chrono>
#include <cstdio>
#include <thread>

int main()
{
    gst_init(nullptr, nullptr);
    if (GstPluginFeature* f = gst_registry_lookup_feature(gst_registry_get(), "mpg123audiodec")) {
        gst_plugin_feature_set_rank(f, GST_RANK_PRIMARY + 1);
        gst_object_unref(f);
    }
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(
        "filesrc location=dorvtarh/allah.mp3 ! decodebin ! audioconvert ! audioresample ! fakesink sync=true", &error);
    if (!pipeline || error) {
        std::fprintf(stderr, "error: %s\n", error ? error->message : "no pipeline");
        return 1;
    }
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    if (gst_element_get_state(pipeline, nullptr, nullptr, 10 * GST_SECOND) != GST_STATE_CHANGE_SUCCESS) {
        std::fprintf(stderr, "error: the music did not preroll\n");
        return 1;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    std::printf("frame %lld 1\n", static_cast<long long>(ns));
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("hwm %ld\n", peakResidentKb());
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return 0;
}
