// The anchor of the viewer's memory: the small program a user would write for
// the same work, plainly. A Qt window shows the menu picture while
// "dorvtarh\allah.mp3" plays through GStreamer's playbin; then the same
// playbin plays video clip 1, "dorv\abcf01.mpg", into a widget that paints
// each picture scaled to fit; then the music and the picture come back. Run
// in the sample disc's folder by page_memory_bench, which measures it from
// outside at each step (see memory_steps.h):
//   menu                    the picture painted, the music playing
//   video clip 1 playing    a second of the clip's time played, its pictures
//                           painted
//   back to the menu        the picture painted, the music playing again
#include "memory_steps.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstdio>

namespace {

// Paints the latest picture the sink handed over.
class VideoWidget : public QWidget {
public:
    // Pictures still on their way once the widget is hidden are dropped.
    void setFrame(const QImage& frame)
    {
        if (!isVisible())
            return;
        frame_ = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (frame_.isNull())
            return;
        const QSize size = frame_.size().scaled(this->size(), Qt::KeepAspectRatio);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size), frame_);
    }

private:
    QImage frame_;
};

// On a streaming thread: a copy of the picture goes to the widget.
GstFlowReturn onNewSample(GstAppSink* sink, gpointer data)
{
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_OK;
    GstVideoInfo info;
    GstMapInfo map;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const QImage frame = QImage(map.data, info.width, info.height, int(info.stride[0]), QImage::Format_RGB32).copy();
        gst_buffer_unmap(buffer, &map);
        auto* widget = static_cast<VideoWidget*>(data);
        QMetaObject::invokeMethod(widget, [widget, frame] { widget->setFrame(frame); }, Qt::QueuedConnection);
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

void playFile(GstElement* player, const char* path)
{
    gst_element_set_state(player, GST_STATE_NULL);
    gchar* uri = gst_filename_to_uri(qPrintable(QDir::current().filePath(QString::fromUtf8(path))), nullptr);
    g_object_set(player, "uri", uri, nullptr);
    g_free(uri);
    if (gst_element_set_state(player, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        std::fprintf(stderr, "error: %s does not play\n", path);
        std::exit(1);
    }
}

bool playing(GstElement* player)
{
    GstState state = GST_STATE_NULL;
    gst_element_get_state(player, &state, nullptr, 0);
    return state == GST_STATE_PLAYING;
}

gint64 positionMs(GstElement* player)
{
    gint64 position = 0;
    return gst_element_query_position(player, GST_FORMAT_TIME, &position) ? position / GST_MSECOND : 0;
}

}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    gst_init(&argc, &argv);

    QWidget window;
    window.resize(800, 600);
    auto* menu = new QLabel(&window);
    menu->setGeometry(0, 0, 800, 600);
    menu->setPixmap(QPixmap(QStringLiteral(":/art/menu.jpg")));
    auto* video = new VideoWidget;
    video->setParent(&window);
    video->setGeometry(0, 0, 800, 600);
    video->hide();

    GstElement* player = gst_element_factory_make("playbin", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!player || !sink) {
        std::fprintf(stderr, "error: no playbin or appsink\n");
        return 1;
    }
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING,
                                        G_BYTE_ORDER == G_LITTLE_ENDIAN ? "BGRx" : "xRGB", nullptr);
    g_object_set(sink, "caps", caps, "max-buffers", 2u, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks {};
    callbacks.new_sample = onNewSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, video, nullptr);
    g_object_set(player, "video-sink", sink, nullptr);

    MemorySteps::step("menu", menu, [&] {
        playFile(player, "dorvtarh/allah.mp3");
        window.show();
    }, [&] { return playing(player); });
    MemorySteps::step("video clip 1 playing", video, [&] {
        menu->hide();
        video->show();
        playFile(player, "dorv/abcf01.mpg");
    }, [&] { return playing(player) && positionMs(player) >= 1000; });
    MemorySteps::step("back to the menu", menu, [&] {
        video->setFrame({});
        video->hide();
        playFile(player, "dorvtarh/allah.mp3");
        menu->show();
    }, [&] { return playing(player); });

    gst_element_set_state(player, GST_STATE_NULL);
    gst_object_unref(player);
    return 0;
}
