// Text in the code pages the world writes RTF in: double-byte text as Windows
// pairs it, Apple's code pages, and code pages this machine cannot decode.
#include "document_text.h"
#include "rtf/rtf_reader.h"
#include "support/qt_printers.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QString textOf(const QByteArray& bytes, Rtf::Outcome* outcome = nullptr)
{
    QTextDocument doc;
    Rtf::Outcome ignored;
    EXPECT_TRUE(Rtf::read(bytes, doc, {}, outcome ? outcome : &ignored));
    return documentText(doc);
}

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

struct Case {
    const char* name;
    QByteArray rtf;
    QString text;
};

template <std::size_t N>
void expectText(const Case (&cases)[N])
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(c.rtf), c.text);
    }
}

// A 1252 document with a font of each double-byte charset: Shift-JIS (f1),
// GB2312 (f2), Hangul (f3), Big5 (f4).
QByteArray asian(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset128 MS Gothic;}"
           "{\\f2\\fcharset134 SimSun;}{\\f3\\fcharset129 Gulim;}{\\f4\\fcharset136 MingLiU;}}\n"
        + body + "}";
}

}

TEST(RtfCodePages, ARawLeadByteTakesTheNextByteAsItsTrailWhateverItIs)
{
    // Shift-JIS so (83 5C), bo (83 7B) and ma (83 7D): their trails are "\", "{" and "}".
    const Case cases[] = {
        {"trails that look like syntax, \\ansicpg932", "{\\rtf1\\ansi\\ansicpg932 \x83\\\x83{\x83}\\par}", u("ソボマ\n")},
        {"a trail that would close the group", "{\\rtf1\\ansi\\ansicpg932 {\x83}}x\\par}", u("マx\n")},
        {"font charset 128", asian("\\f1 \x83\\\x83{\\f0 x\\par"), u("ソボx\n")},
        {"font charset 134", asian("\\f2 \x81\\\xD6\xD0\\par"), u("乗中\n")},
        {"font charset 129", asian("\\f3 \xC7\xD1\xB1\xDB\\par"), u("한글\n")},
        {"font charset 136", asian("\\f4 \xB3\\\xA5\\\xA4{\\par"), u("許功廾\n")},
        {"escaped pairs read as ever", "{\\rtf1\\ansi\\ansicpg932 \\'83\\'5c\\'83\\\\\\'82\\'a0\\par}", u("ソソあ\n")},
        {"an escaped lead leaves a raw brace syntax", "{\\rtf1\\ansi\\ansicpg932 \\'82{}\\'a0\\par}", u("あ\n")},
        {"a line end between lead and trail is ignored", "{\\rtf1\\ansi\\ansicpg932 \x82\r\n\xA0\\par}", u("あ\n")},
        {"a trail byte is not taken for a lead", "{\\rtf1\\ansi\\ansicpg932 \\'81\x81\\\\x\\par}", u("＝\\x\n")},
        {"single-byte code pages have no leads", "{\\rtf1\\ansi\\ansicpg1256 \xC7\\\\\\par}", u("ا\\\n")},
        {"skipped groups keep their trails", "{\\rtf1\\ansi\\ansicpg932 {\\*\\x \x83}}x\\par}", u("x\n")},
    };
    expectText(cases);
}

TEST(RtfCodePages, UnicodeFallbackSkipsADoubleByteCharacterWhole)
{
    // \uc counts bytes, as Word writes it (\uc2 before a pair), yet a pair is
    // never cut: \uc1 before a pair skips the whole pair.
    const Case cases[] = {
        {"\\uc1, escaped pair", "{\\rtf1\\ansi\\ansicpg932 \\uc1\\u12354\\'82\\'a0x\\par}", u("あx\n")},
        {"\\uc1, raw pair", "{\\rtf1\\ansi\\ansicpg932 \\uc1\\u12354\x82\xA0x\\par}", u("あx\n")},
        {"\\uc1, raw pair with a backslash trail", "{\\rtf1\\ansi\\ansicpg932 \\uc1\\u12477\x83\\x\\par}", u("ソx\n")},
        {"\\uc2 as Word writes it", "{\\rtf1\\ansi\\ansicpg932 \\uc2\\u12354\\'82\\'a0\\'82\\'a2\\par}", u("あい\n")},
        {"\\uc1 between pairs", "{\\rtf1\\ansi\\ansicpg932 \\uc1\\u12354\\'82\\'a0\\'82\\'a2\\par}", u("あい\n")},
        {"\\uc2 over two single bytes", "{\\rtf1\\ansi\\ansicpg932 \\uc2\\u12354 ab\\'82\\'a2\\par}", u("あい\n")},
        {"a control word ends a lead's wait", "{\\rtf1\\ansi\\ansicpg932 \\uc1\\u12354\\'82\\tab x\\par}", u("あ\tx\n")},
        {"font charset 134", asian("\\f2\\uc1\\u20013\\'d6\\'d0\\u25991\xCE\xC4!\\par"), u("中文!\n")},
    };
    expectText(cases);
}

TEST(RtfCodePages, TextWaitingToBeDecodedComesBeforeTheMarkAfterIt)
{
    const Case cases[] = {
        {"table cells", "{\\rtf1\\ansi\\ansicpg936 \\trowd\\cellx1000\\cellx2000\\intbl 1\\'d6\\'d0\\'ce\\'c4\\cell 2\\'d6\\'d0\\'ce\\'c4\\cell\\row}",
         u("1中文\t2中文\n")},
        {"raw bytes in cells", "{\\rtf1\\ansi\\ansicpg936 \\intbl 1\xD6\xD0\\cell 2\xCE\xC4\\cell\\row}", u("1中\t2文\n")},
        {"a cell, then other formatting", "{\\rtf1\\ansi\\ansicpg936 \\intbl \\'d6\\'d0\\cell{\\b x}\\cell\\row}", u("中\tx\n")},
        {"tab and line", "{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\tab \\'ce\\'c4\\line x\\par}", u("中\t文\u2028x\n")},
    };
    expectText(cases);
}

TEST(RtfCodePages, AppleAndOemCodePagesAreDecodedByTheirOwnTables)
{
    const Case cases[] = {
        {"\\mac", "{\\rtf1\\mac \\'d5\\'d1\\'d2\\'d3\\par}", u("’—“”\n")},
        {"\\ansicpg10000", "{\\rtf1\\ansi\\ansicpg10000 \\'8e\\'d5\\par}", u("é’\n")},
        {"\\ansicpg10029", "{\\rtf1\\ansi\\ansicpg10029 \\'88\\'8a\\par}", u("ąä\n")},
        {"\\ansicpg10007", "{\\rtf1\\ansi\\ansicpg10007 \\'80\\'e0\\par}", u("Аа\n")},
        {"\\pc", "{\\rtf1\\pc \\'82\\'a4\\par}", u("éñ\n")},
        {"\\pca", "{\\rtf1\\pca \\'9b\\'d5\\par}", u("ø\u0131\n")},
        {"Word for the Mac: Apple charsets per font",
         "{\\rtf1\\mac\\ansicpg10000{\\fonttbl{\\f0\\fcharset77 Times;}{\\f1\\fcharset88 Times CE;}{\\f2\\fcharset89 Times CY;}}"
         "\\f0 \\'d5\\f1 \\'88\\f2 \\'80\\par}",
         u("’ąА\n")},
        {"a font's \\cpg", "{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg10029 Times CE;}}\\f0 \\'88\\par}", u("ą\n")},
        {"Cocoa Japanese", "{\\rtf1\\mac\\ansicpg10001{\\fonttbl\\f0\\fnil\\fcharset78 HiraKakuPro-W3;}\\f0 \\'82\\'a8\\'93\\'c7\\par}", u("お読\n")},
    };
    expectText(cases);
}

TEST(RtfCodePages, ACodePageThatDoesNotDecodeHereFallsBackAndIsReported)
{
    struct Reported {
        const char* name;
        QByteArray rtf;
        QString text;
        std::vector<int> unknown;
    };
    const Reported cases[] = {
        // Apple's Arabic: glibc has no table for it.
        {"document code page", "{\\rtf1\\ansi\\ansicpg10004 \\'c7\\par}", u("Ç\n"), {10004}},
        {"after \\mac", "{\\rtf1\\mac\\ansicpg10004 \\'d5\\par}", u("’\n"), {10004}},
        {"a font's charset", "{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0\\fcharset84 Baghdad;}}\\f0 \\'c7\\par}", u("ا\n"), {10004}},
        {"a font's \\cpg before its charset", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset178\\cpg10005 Tahoma;}}\\f0 \\'c7\\par}", u("ا\n"), {10005}},
        {"each once, in the order met",
         "{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0\\fcharset85 Greek;}{\\f1\\fcharset84 Arabic;}}\\f0 a\\f1 b\\f0 c\\par}", u("abc\n"),
         {10006, 10004}},
        {"a font no text uses", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset84 Baghdad;}}\\f0 x\\par}", u("x\n"), {}},
        {"a document code page no text uses", "{\\rtf1\\ansi\\ansicpg10004\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}}x\\par}", u("x\n"), {}},
        {"an impossible number", "{\\rtf1\\ansi\\ansicpg77777 \\'e9\\par}", u("é\n"), {77777}},
    };
    for (const Reported& c : cases) {
        SCOPED_TRACE(c.name);
        Rtf::Outcome outcome;
        EXPECT_EQ(textOf(c.rtf, &outcome), c.text);
        EXPECT_EQ(outcome.unknownCodePages, c.unknown);
        EXPECT_TRUE(outcome.closed);
    }
}
