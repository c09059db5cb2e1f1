#include "codepage.h"

#include <QHash>
#include <QMutex>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace CodePage {

namespace {

enum class Kind : std::uint8_t {
    SingleByte, // one byte, one character: decoded through a byte table
    Combining,  // glibc composes a letter with the mark after it (1255, 1258)
    MultiByte,
};

struct LeadRange {
    std::uint8_t first = 0, last = 0;
};

struct Entry {
    int codePage;
    const char* name; // as glibc's iconv knows it
    Kind kind;
    std::array<LeadRange, 3> leads{}; // double-byte code pages only
};

constexpr std::array<LeadRange, 3> kShiftJisLeads{{{0x81, 0x9F}, {0xE0, 0xFC}}};
constexpr std::array<LeadRange, 3> kWideLeads{{{0x81, 0xFE}}};
constexpr std::array<LeadRange, 3> kJohabLeads{{{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}};

// Every code page an RTF file can name (\ansicpg, \mac, \pc, \pca, \cpg, a
// font's \fcharset) that glibc can decode, in code page order. The lead
// bytes are Windows' own, which may be more than glibc's (it leaves the
// user-defined rows of 949 and 950 out): a byte Windows reads as a lead takes
// its trail with it whatever glibc makes of the pair.
// Apple's double-byte code pages (10001 to 10003, 10008) share their double-
// byte sets with Windows' own and glibc has none of them: they are read as
// those. Apple's single-byte pages for Arabic, Hebrew, Greek, Turkish, Thai,
// Romanian and Croatian (10004 to 10006, 10010, 10021, 10081, 10082) glibc
// lacks as well; they stay out, so readers fall back.
constexpr Entry kEntries[] = {
    {437, "CP437", Kind::SingleByte},
    {708, "ASMO-708", Kind::SingleByte},
    {737, "CP737", Kind::SingleByte},
    {775, "CP775", Kind::SingleByte},
    {850, "CP850", Kind::SingleByte},
    {852, "CP852", Kind::SingleByte},
    {855, "CP855", Kind::SingleByte},
    {857, "CP857", Kind::SingleByte},
    {858, "CP858", Kind::SingleByte},
    {860, "CP860", Kind::SingleByte},
    {861, "CP861", Kind::SingleByte},
    {862, "CP862", Kind::SingleByte},
    {863, "CP863", Kind::SingleByte},
    {864, "CP864", Kind::SingleByte},
    {865, "CP865", Kind::SingleByte},
    {866, "CP866", Kind::SingleByte},
    {869, "CP869", Kind::SingleByte},
    {874, "CP874", Kind::SingleByte},
    {932, "CP932", Kind::MultiByte, kShiftJisLeads},
    {936, "CP936", Kind::MultiByte, kWideLeads},
    {949, "CP949", Kind::MultiByte, kWideLeads},
    {950, "CP950", Kind::MultiByte, kWideLeads},
    {1250, "CP1250", Kind::SingleByte},
    {1251, "CP1251", Kind::SingleByte},
    {1252, "CP1252", Kind::SingleByte},
    {1253, "CP1253", Kind::SingleByte},
    {1254, "CP1254", Kind::SingleByte},
    {1255, "CP1255", Kind::Combining},
    {1256, "CP1256", Kind::SingleByte},
    {1257, "CP1257", Kind::SingleByte},
    {1258, "CP1258", Kind::Combining},
    {1361, "JOHAB", Kind::MultiByte, kJohabLeads},
    {10000, "MACINTOSH", Kind::SingleByte},
    {10001, "CP932", Kind::MultiByte, kShiftJisLeads},
    {10002, "CP950", Kind::MultiByte, kWideLeads},
    {10003, "CP949", Kind::MultiByte, kWideLeads},
    {10007, "CP10007", Kind::SingleByte},
    {10008, "CP936", Kind::MultiByte, kWideLeads},
    {10017, "MACUKRAINIAN", Kind::SingleByte},
    {10029, "MAC-CENTRALEUROPE", Kind::SingleByte},
    {10079, "MAC-IS", Kind::SingleByte},
    {20127, "ANSI_X3.4-1968", Kind::SingleByte},
    {20866, "KOI8-R", Kind::SingleByte},
    {20932, "EUC-JP", Kind::MultiByte},
    {20936, "EUC-CN", Kind::MultiByte},
    {21866, "KOI8-U", Kind::SingleByte},
    {28591, "ISO-8859-1", Kind::SingleByte},
    {28592, "ISO-8859-2", Kind::SingleByte},
    {28593, "ISO-8859-3", Kind::SingleByte},
    {28594, "ISO-8859-4", Kind::SingleByte},
    {28595, "ISO-8859-5", Kind::SingleByte},
    {28596, "ISO-8859-6", Kind::SingleByte},
    {28597, "ISO-8859-7", Kind::SingleByte},
    {28598, "ISO-8859-8", Kind::SingleByte},
    {28599, "ISO-8859-9", Kind::SingleByte},
    {28603, "ISO-8859-13", Kind::SingleByte},
    {28605, "ISO-8859-15", Kind::SingleByte},
    {51932, "EUC-JP", Kind::MultiByte},
    {51936, "EUC-CN", Kind::MultiByte},
    {51949, "EUC-KR", Kind::MultiByte},
    {54936, "GB18030", Kind::MultiByte, kWideLeads},
    {65001, "UTF-8", Kind::MultiByte},
};

const Entry* entryFor(int codePage)
{
    const auto it = std::lower_bound(std::begin(kEntries), std::end(kEntries), codePage,
                                     [](const Entry& e, int cp) { return e.codePage < cp; });
    return it != std::end(kEntries) && it->codePage == codePage ? it : nullptr;
}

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
    iconv_t cd = iconv_t(-1);
    if (const char* name = iconvName(codePage)) {
        const QByteArray cp(name);
        cd = decoding ? iconv_open("UTF-16LE", name) : iconv_open((cp + "//TRANSLIT").constData(), "UTF-16LE");
    }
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
    // Every code page of the table gives at most one UTF-16 unit per byte.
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
// faster than iconv itself. A code page the table does not hold decodes as
// Latin-1, through a table too.
using Table = std::array<char16_t, 256>;

const Table* tableFor(int codePage)
{
    const Entry* entry = entryFor(codePage);
    if (entry && entry->kind != Kind::SingleByte)
        return nullptr;
    static QMutex lock;
    static std::map<int, std::unique_ptr<Table>> tables; // null: iconv decodes
    QMutexLocker guard(&lock);
    if (const auto it = tables.find(codePage); it != tables.end())
        return it->second.get();
    auto table = std::make_unique<Table>();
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

const char* iconvName(int codePage)
{
    const Entry* entry = entryFor(codePage);
    return entry ? entry->name : nullptr;
}

bool isKnown(int codePage)
{
    if (!entryFor(codePage))
        return false;
    Converters& c = converters();
    QMutexLocker guard(&c.lock);
    return descriptor(c.toUnicode, codePage, true) != iconv_t(-1);
}

const bool* leadBytes(int codePage)
{
    using Flags = std::array<bool, 256>;
    static const std::map<int, Flags> tables = [] {
        std::map<int, Flags> made;
        for (const Entry& e : kEntries) {
            if (e.leads[0].first == 0)
                continue;
            Flags& flags = made[e.codePage];
            flags.fill(false);
            for (const LeadRange& range : e.leads)
                for (int b = range.first; range.first && b <= range.last; ++b)
                    flags[b] = true;
        }
        return made;
    }();
    const auto it = tables.find(codePage);
    return it != tables.end() ? it->second.data() : nullptr;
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
    case 181: return 1255; // Hebrew user
    case 128: return 932;  // Shift JIS
    case 129: return 949;  // Hangul
    case 130: return 1361; // Johab
    case 134: return 936;  // GB2312
    case 136: return 950;  // Big5
    case 254: return 437;  // PC 437
    // Apple's sets, as Word for the Mac writes them.
    case 77: return 10000;  // Roman
    case 78: return 10001;  // Japanese
    case 79: return 10003;  // Korean
    case 80: return 10008;  // simplified Chinese
    case 81: return 10002;  // traditional Chinese
    case 83: return 10005;  // Hebrew
    case 84: return 10004;  // Arabic
    case 85: return 10006;  // Greek
    case 86: return 10081;  // Turkish
    case 87: return 10021;  // Thai
    case 88: return 10029;  // Central European
    case 89: return 10007;  // Cyrillic
    default: return 0;     // symbol (2), default (1), OEM (255) and unknown sets
    }
}

}
