#include "disc_checks.h"

#include "system/codepage.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QUrl>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <gst/pbutils/pbutils.h>
#include <jpeglib.h>

namespace DiscChecks {

QString onDisk(const QString& root, const QString& name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(root).filePath(relative);
}

namespace {

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->back, 1);
}

}

Picture readJpeg(const QString& path)
{
    Picture out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = file.errorString();
        return out;
    }
    const QByteArray bytes = file.readAll();

    jpeg_decompress_struct cinfo {};
    JpegError err {};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = jpegErrorExit;
    std::vector<JSAMPLE> row;
    if (setjmp(err.back)) {
        jpeg_destroy_decompress(&cinfo);
        out.error = QString::fromLatin1(err.message);
        return out;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    out.progressive = cinfo.progressive_mode;
    out.components = cinfo.num_components;
    jpeg_start_decompress(&cinfo);
    out.width = int(cinfo.output_width);
    out.height = int(cinfo.output_height);
    row.resize(size_t(cinfo.output_width) * size_t(cinfo.output_components));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_decompress(&cinfo);
    // A warning (corrupt data libjpeg worked around) counts as a fault here.
    if (err.base.num_warnings > 0)
        out.error = QStringLiteral("%1 libjpeg warnings").arg(err.base.num_warnings);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

Picture readBitmap(const QString& path)
{
    Picture out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.peek(2) != "BM") {
        out.error = QStringLiteral("no BM signature");
        return out;
    }
    QImageReader reader(&file, "BMP");
    const QImage image = reader.read();
    if (image.isNull()) {
        out.error = reader.errorString();
        return out;
    }
    out.width = image.width();
    out.height = image.height();
    out.components = 3;
    return out;
}

std::vector<Row> parseList(const QByteArray& bytes)
{
    QByteArray text = bytes;
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    std::vector<Row> rows;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const QString line = CodePage::decode(QByteArrayView(text).sliced(start, end - start), 1256);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        rows.push_back(eq < 0 ? Row {QString(), line} : Row {line.left(eq), line.mid(eq + 1)});
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return rows;
}

Media discover(const QString& path)
{
    Media out;
    GError* error = nullptr;
    std::unique_ptr<GstDiscoverer, decltype(&g_object_unref)> discoverer(
        gst_discoverer_new(60 * GST_SECOND, &error), g_object_unref);
    if (!discoverer) {
        out.error = QString::fromUtf8(error ? error->message : "no discoverer");
        g_clear_error(&error);
        return out;
    }
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer.get(), uri.constData(), &error);
    if (!info || gst_discoverer_info_get_result(info) != GST_DISCOVERER_OK) {
        out.error = QString::fromUtf8(error ? error->message : "not discovered");
        g_clear_error(&error);
        if (info)
            g_object_unref(info);
        return out;
    }
    out.seconds = double(gst_discoverer_info_get_duration(info)) / GST_SECOND;
    if (GstDiscovererStreamInfo* top = gst_discoverer_info_get_stream_info(info)) {
        if (GST_IS_DISCOVERER_CONTAINER_INFO(top)) {
            if (GstCaps* caps = gst_discoverer_stream_info_get_caps(top)) {
                out.container = QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps, 0)));
                gst_caps_unref(caps);
            }
        }
        gst_discoverer_stream_info_unref(top);
    }
    GList* streams = gst_discoverer_info_get_stream_list(info);
    for (GList* s = streams; s; s = s->next) {
        auto* stream = static_cast<GstDiscovererStreamInfo*>(s->data);
        GstCaps* caps = gst_discoverer_stream_info_get_caps(stream);
        if (caps && gst_caps_get_size(caps) > 0) {
            out.streams << QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps, 0)));
        }
        if (caps)
            gst_caps_unref(caps);
    }
    gst_discoverer_stream_info_list_free(streams);
    g_object_unref(info);
    return out;
}

QString rtfEscapedText(const QByteArray& rtf)
{
    QByteArray bytes;
    for (qsizetype i = 0; i + 3 < rtf.size(); ++i) {
        if (rtf[i] == '\\' && rtf[i + 1] == '\'') {
            bool ok = false;
            const int value = rtf.mid(i + 2, 2).toInt(&ok, 16);
            if (ok)
                bytes += char(value);
            i += 3;
        }
    }
    return CodePage::decode(bytes, 1256);
}

bool hasArabicLetters(const QString& text)
{
    int letters = 0;
    for (QChar c : text)
        letters += (c.unicode() >= 0x0621 && c.unicode() <= 0x064A) || c.unicode() == 0x067E || c.unicode() == 0x06AF;
    return letters >= 3;
}

}
