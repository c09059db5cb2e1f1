// What the audio output tells the sound server: the program's name, desktop
// entry and icon, the music role, and a stream title where the media has none.
#include "media/audio_output.h"

#include <QString>

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Identity : ::testing::Test {
    void SetUp() override
    {
        gst_init(nullptr, nullptr);
        AudioOutput::setStreamIdentity(QStringLiteral("Kestrav"), QStringLiteral("kestrav"), QStringLiteral("kestrun"));
    }
    void TearDown() override { AudioOutput::setStreamIdentity({}, {}, {}); }
};

std::string field(const GstStructure* s, const char* name)
{
    const gchar* value = gst_structure_get_string(s, name);
    return value ? value : "(none)";
}

// The titles of the tag events that reach the sink's pad, through the label's
// own probe, each with a pipeline of its own.
std::vector<std::string> titlesReachingTheSink(const char* tags)
{
    const std::string description = std::string("audiotestsrc num-buffers=2 ! taginject tags=\"") + tags + "\" ! fakesink name=sink";
    GstElement* pipeline = gst_parse_launch(description.c_str(), nullptr);
    EXPECT_NE(pipeline, nullptr);
    if (!pipeline)
        return {};
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    AudioOutput::labelSink(sink);
    std::vector<std::string> titles;
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, [](GstPad*, GstPadProbeInfo* info, gpointer seen) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) == GST_EVENT_TAG) {
            GstTagList* list = nullptr;
            gst_event_parse_tag(event, &list);
            gchar* title = nullptr;
            static_cast<std::vector<std::string>*>(seen)->push_back(
                gst_tag_list_get_string(list, GST_TAG_TITLE, &title) ? title : "(none)");
            g_free(title);
        }
        return GST_PAD_PROBE_OK;
    }, &titles, nullptr);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* end = gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    EXPECT_TRUE(end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS);
    if (end)
        gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pad);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    return titles;
}

// The stream's name as PulseAudio's sink would make it: the last title given.
std::string lastTitle(const std::vector<std::string>& titles)
{
    std::string last = "Playback Stream";
    for (const std::string& title : titles)
        if (title != "(none)")
            last = title;
    return last;
}

}

TEST_F(Identity, ThePulseAudioSinkCarriesTheProgramsNameIconAndRole)
{
    GstElement* sink = gst_element_factory_make("pulsesink", nullptr);
    ASSERT_NE(sink, nullptr) << "pulsesink (gstreamer1.0-plugins-good) is missing";
    gst_object_ref_sink(sink);
    AudioOutput::labelSink(sink);
    gchar* client = nullptr;
    GstStructure* properties = nullptr;
    g_object_get(sink, "client-name", &client, "stream-properties", &properties, nullptr);
    EXPECT_STREQ(client, "Kestrav");
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(field(properties, "application.name"), "Kestrav");
    EXPECT_EQ(field(properties, "application.id"), "kestrav");
    EXPECT_EQ(field(properties, "application.icon_name"), "kestrun");
    EXPECT_EQ(field(properties, "media.role"), "music");
    g_free(client);
    gst_structure_free(properties);
    gst_object_unref(sink);
}

// PulseAudio names the stream after the last title among its tags: the
// program's where the media has none, the media's where it has one, even
// after a first tag event without it.
TEST_F(Identity, AStreamWithoutATitleGetsTheProgramsName)
{
    EXPECT_EQ(lastTitle(titlesReachingTheSink("genre=lesson")), "Kestrav");
    EXPECT_EQ(lastTitle(titlesReachingTheSink("title=Lesson")), "Lesson");
}
