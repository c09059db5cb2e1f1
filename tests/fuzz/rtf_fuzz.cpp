// libFuzzer entry for the RTF reader: any bytes must load without a crash,
// a hang or unbounded memory, and the document must stay consistent.
#include "rtf/rtf_reader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QTextDocument document;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (Rtf::read(bytes, document)) {
        // Touch every block, as a view would when it lays the text out.
        const QString text = document.toRawText();
        if (text.size() > qsizetype(size) + 1)
            std::abort(); // never more characters than input bytes
    }
    return 0;
}
