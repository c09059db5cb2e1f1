#include "codepage.h"

#include <QHash>
#include <QMutex>

#include <array>
#include <cerrno>
#include <memory>
#include <cstring>
#include <iconv.h>

namespace CodePage {

namespace {

// iconv descriptors are costly to open; keep one per code page and direction.
// Conversions run on the main thread only, but the cache is locked anyway so
// a worker may decode too.
struct Converters {
    QMutex lock;
    QHash<int, iconv_t> toUnicode;
    QHash<int, iconv_t> fromUnicode;
    QHash<int, std::shared_ptr<std::array<char16_t, 256>>> tables;
};

Converters& converters()
{
    static Converters c;
    return c;
}

iconv_t descriptor(QHash<int, iconv_t>& cache, int codePage, bool decoding)
{
    auto it = cache.find(codePage);
    if (it != cache.end())
        return *it;
    // glibc knows the Mac Roman code page only by name.
    const QByteArray cp = codePage == 10000 ? QByteArray("MACINTOSH") : "CP" + QByteArray::number(codePage);
    iconv_t cd = decoding ? iconv_open("UTF-16LE", cp.constData()) : iconv_open((cp + "//TRANSLIT").constData(), "UTF-16LE");
    cache.insert(codePage, cd);
    return cd;
}

}

QString decode(QByteArrayView bytes, int codePage)
{
    QString out;
    if (bytes.isEmpty())
        return out;
    // A single-byte code page gives at most one UTF-16 unit per byte.
    out.resize(bytes.size());

    Converters& c = converters();
    QMutexLocker guard(&c.lock);
    iconv_t cd = descriptor(c.toUnicode, codePage, true);
    if (cd == iconv_t(-1)) {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = QChar(uchar(bytes[i]));
        return out;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* dst = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size() * sizeof(char16_t);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // Undefined byte: keep its value, as Windows does.
        const char16_t ch = uchar(*in);
        std::memcpy(dst, &ch, sizeof ch);
        dst += sizeof ch;
        outLeft -= sizeof ch;
        ++in;
        --inLeft;
    }
    // Code pages with combining marks (1255, 1258) hold back the last
    // character in case a mark follows; let it out.
    iconv(cd, nullptr, nullptr, &dst, &outLeft);
    out.truncate((dst - reinterpret_cast<char*>(out.data())) / qsizetype(sizeof(char16_t)));
    return out;
}

const char16_t* singleByteTable(int codePage)
{
    Converters& c = converters();
    {
        QMutexLocker guard(&c.lock);
        auto it = c.tables.constFind(codePage);
        if (it != c.tables.constEnd())
            return *it ? (*it)->data() : nullptr;
    }
    char all[256];
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    // A lead byte of a double-byte code page swallows the byte after it.
    std::shared_ptr<std::array<char16_t, 256>> table;
    if (decode(QByteArrayView(all, 256), codePage).size() == 256) {
        table = std::make_shared<std::array<char16_t, 256>>();
        for (int b = 0; b < 256; ++b) {
            const QString one = decode(QByteArrayView(all + b, 1), codePage);
            (*table)[b] = one.size() == 1 ? one.at(0).unicode() : char16_t(b);
        }
    }
    QMutexLocker guard(&c.lock);
    c.tables.insert(codePage, table);
    return table ? table->data() : nullptr;
}

QByteArray encode(const QString& text, int codePage)
{
    QByteArray out;
    Converters& c = converters();
    QMutexLocker guard(&c.lock);
    iconv_t cd = descriptor(c.fromUnicode, codePage, false);
    if (cd == iconv_t(-1))
        return text.toLatin1();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(text.size() * 4 + 16);
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = text.size() * sizeof(char16_t);
    char* dst = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        *dst++ = '?';
        --outLeft;
        in += sizeof(char16_t);
        inLeft -= sizeof(char16_t);
    }
    out.truncate(dst - out.data());
    return out;
}

int forCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;   // ANSI
    case 161: return 1253; // Greek
    case 162: return 1254; // Turkish
    case 163: return 1258; // Vietnamese
    case 177: return 1255; // Hebrew
    case 178: return 1256; // Arabic
    case 179: return 1256; // Arabic traditional
    case 180: return 1256; // Arabic user
    case 186: return 1257; // Baltic
    case 204: return 1251; // Cyrillic
    case 222: return 874;  // Thai
    case 238: return 1250; // Eastern European
    case 128: return 932;  // Shift JIS
    case 129: return 949;  // Hangul
    case 134: return 936;  // GB2312
    case 136: return 950;  // Big5
    default: return 0;     // symbol (2), OEM and unknown sets
    }
}

}
