#include "bench_media.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <gst/gst.h>

namespace BenchMedia {

namespace {
QString mediaDir()
{
    const QString dir = QStringLiteral(BENCH_MEDIA_DIR);
    QDir().mkpath(dir);
    return dir;
}

}

bool runToEnd(const QString& launch)
{
    GError* error = nullptr;
    GstElement* p = gst_parse_launch(launch.toUtf8().constData(), &error);
    if (error) {
        std::fprintf(stderr, "%s\n", error->message);
        g_error_free(error);
        return false;
    }
    gst_element_set_state(p, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(p);
    GstMessage* m = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
    gst_message_unref(m);
    gst_object_unref(bus);
    gst_element_set_state(p, GST_STATE_NULL);
    gst_object_unref(p);
    return ok;
}

QString mpeg()
{
    const QString path = mediaDir() + QStringLiteral("/clip-5s.mpg");
    if (QFile::exists(path))
        return path;
    runToEnd(QStringLiteral("videotestsrc pattern=ball num-buffers=125 "
                            "! video/x-raw,format=I420,width=352,height=288,framerate=25/1 "
                            "! mpeg2enc format=0 ! mpegvideoparse ! queue ! avmux_mpeg name=mux ! filesink location=\"%1.part\" "
                            "audiotestsrc samplesperbuffer=1764 num-buffers=125 ! audio/x-raw,rate=44100,channels=2 "
                            "! twolamemp2enc bitrate=192 ! mpegaudioparse ! queue ! mux.")
                 .arg(path));
    QFile::rename(path + QStringLiteral(".part"), path);
    return path;
}

QString mp3(bool vbr, int minutes)
{
    const QString name = QStringLiteral("%1-%2min.mp3").arg(vbr ? "vbr" : "cbr").arg(minutes);
    const QString path = mediaDir() + u'/' + name;
    if (QFile::exists(path))
        return path;
    if (minutes == 3) {
        const QString enc = vbr ? QStringLiteral("lamemp3enc target=quality quality=4")
                                : QStringLiteral("lamemp3enc target=bitrate bitrate=128 cbr=true");
        const QString wave = vbr ? QStringLiteral("ticks") : QStringLiteral("sine");
        runToEnd(QStringLiteral("audiotestsrc wave=%1 samplesperbuffer=1024 num-buffers=%2 "
                                "! audio/x-raw,rate=44100,channels=2 ! %3 ! filesink location=\"%4.part\"")
                     .arg(wave).arg(180 * 44100 / 1024).arg(enc, path));
    } else {
        QFile in(mp3(vbr, 3));
        in.open(QIODevice::ReadOnly);
        const QByteArray frames = in.readAll();
        QFile out(path + QStringLiteral(".part"));
        out.open(QIODevice::WriteOnly);
        for (int i = 0; i < minutes / 3; ++i)
            out.write(frames);
    }
    QFile::rename(path + QStringLiteral(".part"), path);
    return path;
}

}
