#include "codepage.h"

#include <QHash>
#include <QMutex>

#include <array>
#include <map>
#include <memory>

#include <cerrno>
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

    ~Converters()
    {
        for (const QHash<int, iconv_t>* cache : {&toUnicode, &fromUnicode})
            for (iconv_t cd : *cache)
                if (cd != iconv_t(-1))
                    iconv_close(cd);
    }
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
    const QByteArray cp = "CP" + QByteArray::number(codePage);
    iconv_t cd = decoding ? iconv_open("UTF-16LE", cp.constData()) : iconv_open((cp + "//TRANSLIT").constData(), "UTF-16LE");
    cache.insert(codePage, cd);
    return cd;
}

}

namespace {

// Decodes with iconv; undefined bytes keep their value, as Windows maps them.
QString decodeWithIconv(QByteArrayView bytes, int codePage)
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
    // Flush a character the converter may still hold back.
    iconv(cd, nullptr, nullptr, &dst, &outLeft);
    out.truncate((dst - reinterpret_cast<char*>(out.data())) / qsizetype(sizeof(char16_t)));
    return out;
}

// Most single-byte code pages map every byte to one character on its own, so
// a 256-entry table (filled once through iconv) decodes them many times
// faster than iconv itself. 1255 and 1258 are left to iconv: glibc composes a
// letter with the combining mark that follows it there.
using Table = std::array<char16_t, 256>;

const Table* tableFor(int codePage)
{
    if (codePage == 1255 || codePage == 1258)
        return nullptr;
    static QMutex lock;
    static std::map<int, std::unique_ptr<Table>> tables; // null: iconv decodes
    QMutexLocker guard(&lock);
    if (const auto it = tables.find(codePage); it != tables.end())
        return it->second.get();
    // A lead byte of a double-byte code page swallows the byte after it:
    // such a code page gets no table.
    char all[256];
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    auto table = decodeWithIconv(QByteArrayView(all, 256), codePage).size() == 256 ? std::make_unique<Table>() : nullptr;
    for (int b = 0; b < 256 && table; ++b) {
        const char byte = char(b);
        const QString ch = decodeWithIconv(QByteArrayView(&byte, 1), codePage);
        if (ch.size() == 1)
            (*table)[b] = ch[0].unicode();
        else
            table.reset();
    }
    return tables.emplace(codePage, std::move(table)).first->second.get();
}

}

Decoder::Decoder(int codePage)
    : codePage_(codePage)
{
    const Table* table = tableFor(codePage);
    table_ = table ? table->data() : nullptr;
}

QString Decoder::operator()(QByteArrayView bytes) const
{
    if (!table_)
        return decodeWithIconv(bytes, codePage_);
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const uchar* src = reinterpret_cast<const uchar*>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        dst[i] = table_[src[i]];
    return out;
}

const char16_t* singleByteTable(int codePage)
{
    const Table* table = tableFor(codePage);
    return table ? table->data() : nullptr;
}

QString decode(QByteArrayView bytes, int codePage)
{
    return Decoder(codePage)(bytes);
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
