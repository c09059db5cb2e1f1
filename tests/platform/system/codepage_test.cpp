#include "system/codepage.h"

#include <set>

#include <cerrno>
#include <iconv.h>

#include <gtest/gtest.h>

TEST(CodePage, DecodesArabicBytesOfCodePage1256)
{
    // "نام نوار" in code page 1256.
    const QByteArray bytes("\xE4\xC7\xE3\x20\xE4\xE6\xC7\xD1", 8);
    EXPECT_EQ(CodePage::decode(bytes, 1256), QString::fromUtf8("نام نوار"));
    // Persian letters of code page 1256: peh, tcheh, jeh, gaf, keheh; its yeh is the Arabic one.
    const QByteArray persian("\x81\x8D\x8E\x90\x98\xED", 6);
    EXPECT_EQ(CodePage::decode(persian, 1256), QString::fromUtf8("پچژگک\u064A"));
}

TEST(CodePage, UndefinedBytesKeepTheirValue)
{
    const QByteArray bytes("a\x81z", 3); // 0x81 is undefined in code page 1252
    const QString text = CodePage::decode(bytes, 1252);
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text[1].unicode(), 0x81);
    EXPECT_EQ(CodePage::decode(QByteArray("\x80", 1), 1252), QString::fromUtf8("€"));
}

TEST(CodePage, EncodeRoundTripsAndMarksWhatDoesNotFit)
{
    const QString text = QString::fromUtf8("کتاب 12 گ");
    EXPECT_EQ(CodePage::decode(CodePage::encode(text, 1256), 1256), text);
    EXPECT_EQ(CodePage::encode(QString::fromUtf8("a\u4e2db"), 1256), QByteArray("a?b"));
}

TEST(CodePage, CharsetNumbers)
{
    EXPECT_EQ(CodePage::forCharset(178), 1256);
    EXPECT_EQ(CodePage::forCharset(0), 1252);
    EXPECT_EQ(CodePage::forCharset(204), 1251);
    EXPECT_EQ(CodePage::forCharset(2), 0);
}

TEST(CodePage, EveryByteOfCodePage1256)
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    const QString high = QString::fromUtf16(
        u"\u20AC\u067E\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0679\u2039\u0152\u0686\u0698\u0688"
        u"\u06AF\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u06A9\u2122\u0691\u203A\u0153\u200C\u200D\u06BA"
        u"\u00A0\u060C\u00A2\u00A3\u00A4\u00A5\u00A6\u00A7\u00A8\u00A9\u06BE\u00AB\u00AC\u00AD\u00AE\u00AF"
        u"\u00B0\u00B1\u00B2\u00B3\u00B4\u00B5\u00B6\u00B7\u00B8\u00B9\u061B\u00BB\u00BC\u00BD\u00BE\u061F"
        u"\u06C1\u0621\u0622\u0623\u0624\u0625\u0626\u0627\u0628\u0629\u062A\u062B\u062C\u062D\u062E\u062F"
        u"\u0630\u0631\u0632\u0633\u0634\u0635\u0636\u00D7\u0637\u0638\u0639\u063A\u0640\u0641\u0642\u0643"
        u"\u00E0\u0644\u00E2\u0645\u0646\u0647\u0648\u00E7\u00E8\u00E9\u00EA\u00EB\u0649\u064A\u00EE\u00EF"
        u"\u064B\u064C\u064D\u064E\u00F4\u064F\u0650\u00F7\u0651\u00F9\u0652\u00FB\u00FC\u200E\u200F\u06D2");
    const QString text = CodePage::decode(bytes, 1256);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 128; ++b)
        EXPECT_EQ(text[b].unicode(), b);
    EXPECT_EQ(text.mid(128), high);
}

TEST(CodePage, CombiningCodePagesLetTheirLastCharacterOut)
{
    // iconv holds back the last letter of code page 1255 in case a point follows.
    EXPECT_EQ(CodePage::decode(QByteArray("\xF9\xEC\xE5\xED", 4), 1255), QString::fromUtf8("שלום"));
    EXPECT_EQ(CodePage::decode(QByteArray("\xF9", 1), 1255), QString::fromUtf8("ש"));
}

TEST(CodePage, SingleByteTablesMatchDecodeAndMultiByteCodePagesHaveNone)
{
    const char16_t* table = CodePage::singleByteTable(1256);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0x81], u'\u067E'); // peh
    EXPECT_EQ(table[0xED], u'\u064A'); // Arabic yeh
    EXPECT_EQ(table['A'], u'A');
    EXPECT_EQ(CodePage::singleByteTable(1255), nullptr); // letters combine with a following point
    EXPECT_EQ(CodePage::singleByteTable(932), nullptr);
}

TEST(CodePage, EveryNameOfTheTableOpensInIconv)
{
    int named = 0;
    for (int codePage = 1; codePage < 70000; ++codePage) {
        const char* name = CodePage::iconvName(codePage);
        if (!name)
            continue;
        ++named;
        SCOPED_TRACE(codePage);
        iconv_t cd = iconv_open("UTF-16LE", name);
        EXPECT_NE(cd, iconv_t(-1)) << name;
        if (cd != iconv_t(-1))
            iconv_close(cd);
        EXPECT_TRUE(CodePage::isKnown(codePage));
    }
    EXPECT_GT(named, 50);
    EXPECT_STREQ(CodePage::iconvName(10000), "MACINTOSH");
}

TEST(CodePage, EveryCodePageRtfNamesDecodesExceptApplesThatGlibcLacks)
{
    // \ansi, \mac, \pc, \pca, then every charset that names a code page.
    std::set<int> named{1252, 10000, 437, 850};
    for (int charset = 0; charset < 256; ++charset)
        if (CodePage::forCharset(charset) != 0)
            named.insert(CodePage::forCharset(charset));
    std::set<int> unknown;
    for (const int codePage : named)
        if (!CodePage::isKnown(codePage))
            unknown.insert(codePage);
    // Apple's Arabic, Hebrew, Greek, Thai and Turkish.
    EXPECT_EQ(unknown, (std::set<int>{10004, 10005, 10006, 10021, 10081}));
    EXPECT_EQ(CodePage::forCharset(77), 10000);
    EXPECT_EQ(CodePage::forCharset(130), 1361);
}

TEST(CodePage, LeadBytesHoldEveryByteIconvStartsAPairWith)
{
    for (const int codePage : {932, 936, 949, 950, 1361, 10001, 10002, 10003, 10008, 54936}) {
        SCOPED_TRACE(codePage);
        const bool* leads = CodePage::leadBytes(codePage);
        ASSERT_NE(leads, nullptr);
        iconv_t probe = iconv_open("UTF-16LE", CodePage::iconvName(codePage));
        ASSERT_NE(probe, iconv_t(-1));
        int count = 0;
        for (int b = 0; b < 256; ++b) {
            char byte = char(b);
            char16_t out[4];
            char* in = &byte;
            char* dst = reinterpret_cast<char*>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            iconv(probe, nullptr, nullptr, nullptr, nullptr);
            const bool incomplete = iconv(probe, &in, &inLeft, &dst, &outLeft) == size_t(-1) && errno == EINVAL;
            if (incomplete) {
                EXPECT_TRUE(leads[b]) << b;
            }
            if (b < 0x80) {
                EXPECT_FALSE(leads[b]) << b; // syntax is never a lead
            }
            count += leads[b];
        }
        iconv_close(probe);
        EXPECT_GE(count, 60);
    }
    for (const int codePage : {1252, 1256, 10000, 65001})
        EXPECT_EQ(CodePage::leadBytes(codePage), nullptr) << codePage;
    const bool* shiftJis = CodePage::leadBytes(932);
    EXPECT_TRUE(shiftJis[0x81] && shiftJis[0x9F] && shiftJis[0xE0] && shiftJis[0xFC]);
    EXPECT_FALSE(shiftJis[0xA0] || shiftJis[0xA1] || shiftJis[0xDF] || shiftJis[0xFD]); // half-width katakana and the rest
}

TEST(CodePage, AppleCodePagesDecodeByTheirOwnTables)
{
    EXPECT_EQ(CodePage::decode(QByteArray("\xD5\xD1\x8E", 3), 10000), QString::fromUtf8("’—é"));
    EXPECT_EQ(CodePage::decode(QByteArray("\x88\x8A", 2), 10029), QString::fromUtf8("ąä"));
    EXPECT_EQ(CodePage::decode(QByteArray("\x80\xE0", 2), 10007), QString::fromUtf8("Аа"));
    EXPECT_EQ(CodePage::decode(QByteArray("\x82\xA8", 2), 10001), QString::fromUtf8("お"));
    EXPECT_NE(CodePage::singleByteTable(10000), nullptr);
    EXPECT_EQ(CodePage::singleByteTable(65001), nullptr);
    EXPECT_FALSE(CodePage::isKnown(10004));
    EXPECT_FALSE(CodePage::isKnown(0));
}

TEST(CodePage, MultiByteCodePagesDecodeInRuns)
{
    EXPECT_EQ(CodePage::decode(QByteArray("a\x83\x5C\x82\xA0z", 6), 932), QString::fromUtf8("aソあz"));
    EXPECT_EQ(CodePage::decode(QByteArray("\xE4\xB8\xAD\xE6\x96\x87", 6), 65001), QString::fromUtf8("中文"));
    EXPECT_EQ(CodePage::decode(QByteArray("\x81\x30\x81\x30", 4), 54936), QString::fromUtf8("\u0080"));
    // A lead byte at the end stands alone and keeps its value.
    EXPECT_EQ(CodePage::decode(QByteArray("x\x82", 2), 932), QString::fromUtf16(u"x\u0082"));
}
