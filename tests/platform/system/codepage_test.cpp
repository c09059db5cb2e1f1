#include "system/codepage.h"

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
    ASSERT_NE(CodePage::singleByteTable(1255), nullptr);
    EXPECT_EQ(CodePage::singleByteTable(1255)[0xF9], u'\u05E9');
    EXPECT_EQ(CodePage::singleByteTable(932), nullptr);
}
