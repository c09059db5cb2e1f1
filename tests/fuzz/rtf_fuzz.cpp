// libFuzzer entry for the RTF reader: any bytes must load without a crash,
// a hang or unbounded memory, and the document must stay consistent.
#include "rtf/rtf_reader.h"
#include "system/codepage.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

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
    Rtf::Outcome outcome;
    if (Rtf::read(bytes, document, {}, &outcome)) {
        // Touch every block, as a view would when it lays the text out.
        const QString text = document.toRawText();
        if (text.size() > qsizetype(size) + 1)
            std::abort(); // never more characters than input bytes
        // Each code page that failed is named once, and never one that decodes.
        std::vector<int> unknown = outcome.unknownCodePages;
        std::sort(unknown.begin(), unknown.end());
        if (std::adjacent_find(unknown.begin(), unknown.end()) != unknown.end()
            || std::any_of(unknown.begin(), unknown.end(), CodePage::isKnown))
            std::abort();
    }
    return 0;
}
