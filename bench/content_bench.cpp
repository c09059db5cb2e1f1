// Load list and Load picture against the libraries doing the bare work:
//  - Load list of a 100,000-line code page 1256 file, beside reading the same
//    file and converting it with iconv alone;
//  - Load picture plus the first draw of an 800 x 600 JPEG, beside reading the
//    same file and decoding it to RGB with libjpeg-turbo alone.
// Each pair runs in the same process; the ratios are printed at the end.
#include "app/heap.h"
#include "content/content.h"
#include "controls/TImage.h"

#include "tools/common/jpeg_writer.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/resource.h>
#include <iconv.h>
#include <jpeglib.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kListLines = 100000;
const char* const kListFile = "dorvmatn/navarha.txt";
const char* const kJpegFile = "dorvtarh/tarh01.jpg";

std::vector<char> readFile(const char* path)
{
    std::vector<char> data;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return data;
    std::fseek(f, 0, SEEK_END);
    data.resize(size_t(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(data.data(), 1, data.size(), f) != data.size())
        data.clear();
    std::fclose(f);
    return data;
}

void writeListFile()
{
    // Numbered lesson titles in Persian, as the disc's lists hold them.
    static const char* const titles[] = {"\xE4\xC7\xE3 \xE4\xE6\xC7\xD1", "\xDF\xCA\xC7\xC8 \x81\xCA\xC7\xE1", "\xC2\xE3\xE6\xD2\xD4 \x90\xDD\xCA\xC7\xD1 \xED\x98"};
    QByteArray bytes;
    for (int i = 0; i < kListLines; ++i) {
        bytes += QByteArray::number(i + 1).rightJustified(6, '0') + '=' + titles[i % 3] + ' ' + QByteArray::number(i) + "\r\n";
    }
    QDir().mkpath(QStringLiteral("dorvmatn"));
    QFile f(QString::fromLatin1(kListFile));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

void writeJpegFile()
{
    // A photo-like 800 x 600 picture: gradients, shapes and a little noise.
    const int w = 800, h = 600;
    QImage picture(w, h, QImage::Format_RGB888);
    std::mt19937 noise(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int ring = ((x - 400) * (x - 400) + (y - 300) * (y - 300)) / 900 % 32;
            const int n = int(noise() % 24);
            picture.setPixel(x, y, qRgb(std::min(255, x * 255 / w + n), std::min(255, y * 255 / h + ring * 3),
                                        std::min(255, 128 + ring * 4 - n)));
        }
    QDir().mkpath(QStringLiteral("dorvtarh"));
    QFile f(QString::fromLatin1(kJpegFile));
    f.open(QIODevice::WriteOnly);
    f.write(encodeJpeg(picture, {.quality = 90}));
}

// Page faults per iteration: memory the allocator handed back to the kernel
// and takes again. Shown beside the times because it is most of the cost
// when 100,000 line strings are freed and allocated anew.
class FaultCounter {
public:
    FaultCounter() { start_ = faults(); }
    void report(benchmark::State& state) const
    {
        state.counters["faults/iter"] = double(faults() - start_) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    }

private:
    static long faults()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }
    long start_;
};

void LoadList(benchmark::State& state)
{
    const FaultCounter faults;
    for (auto _ : state) {
        TextLines lines = Content::loadList(QStringLiteral("dorvmatn\\navarha.txt"));
        benchmark::DoNotOptimize(lines);
        if (lines.size() != kListLines)
            state.SkipWithError("wrong line count");
    }
    faults.report(state);
}

void LoadList_IconvAnchor(benchmark::State& state)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP1256");
    const FaultCounter faults;
    for (auto _ : state) {
        std::vector<char> bytes = readFile(kListFile);
        std::vector<char16_t> out(bytes.size());
        char* in = bytes.data();
        size_t inLeft = bytes.size();
        char* dst = reinterpret_cast<char*>(out.data());
        size_t outLeft = out.size() * sizeof(char16_t);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        iconv(cd, &in, &inLeft, &dst, &outLeft);
        benchmark::DoNotOptimize(out.data());
        if (inLeft != 0)
            state.SkipWithError("iconv stopped early");
    }
    faults.report(state);
    iconv_close(cd);
}

void LoadPictureFirstDraw(benchmark::State& state)
{
    TImage view;
    view.resize(800, 600);
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    const FaultCounter faults;
    for (auto _ : state) {
        Content::loadPicture(view, QStringLiteral("dorvtarh\\tarh01.jpg"));
        view.render(&target, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(target.constBits());
    }
    faults.report(state);
    if (target.pixel(400, 300) == 0)
        state.SkipWithError("nothing drawn");
}

void LoadPictureFirstDraw_LibjpegAnchor(benchmark::State& state)
{
    std::vector<unsigned char> rgb(800 * 600 * 3);
    const FaultCounter faults;
    for (auto _ : state) {
        std::vector<char> data = readFile(kJpegFile);
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<unsigned char*>(data.data()), data.size());
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = &rgb[size_t(cinfo.output_scanline) * cinfo.output_width * 3];
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(rgb.data());
    }
    faults.report(state);
}

}

BENCHMARK(LoadList)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadList_IconvAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPictureFirstDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPictureFirstDraw_LibjpegAnchor)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The heap set up as the programs set it up (see app/heap.h).
    Heap::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir root;
    QDir::setCurrent(root.path());
    writeListFile();
    writeJpegFile();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
