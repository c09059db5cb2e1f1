// SYMBOL fields whose result is missing or empty show the character their
// instruction names.
#include "document_text.h"
#include "rtf/rtf_reader.h"
#include "support/qt_printers.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// A 1256 document with Tahoma (f0), Arial (f1) and Symbol (f2), as Word
// writes Persian documents with symbols.
QByteArray rtf(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fcharset178 Tahoma;}{\\f1\\fcharset0 Arial;}"
           "{\\f2\\fcharset2 Symbol;}}\n"
        + body + "}";
}

QByteArray field(const QByteArray& instruction, const QByteArray& result = "{\\fldrslt }")
{
    return "{\\field{\\*\\fldinst " + instruction + "}" + result + "}";
}

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

struct Shown {
    QTextDocument doc;
    QString text;
    explicit Shown(const QByteArray& bytes)
    {
        EXPECT_TRUE(Rtf::read(bytes, doc));
        text = documentText(doc);
    }
    // The format of the character at a position of the text.
    QTextCharFormat formatAt(int position) const
    {
        QTextCursor at(const_cast<QTextDocument*>(&doc));
        at.setPosition(position + 1);
        return at.charFormat();
    }
};

}

TEST(RtfSymbolField, AnEmptyResultShowsTheCharacterTheInstructionNames)
{
    struct Case {
        const char* name;
        QByteArray body;
        QString text;
    };
    const Case cases[] = {
        {"Symbol, empty result", field("SYMBOL 174 \\\\f \"Symbol\" \\\\s 12"), u("→\n")},
        {"no result at all", "{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\"}}", u("•\n")},
        {"code in hexadecimal", field("SYMBOL 0xB7 \\\\f \"Symbol\""), u("•\n")},
        {"code as Word's private-use glyph", field("SYMBOL 61623 \\\\f \"Symbol\""), u("•\n")},
        {"Greek from Symbol", field("SYMBOL 97 \\\\f Symbol") + field("SYMBOL 0x57 \\\\f symbol"), u("αΩ\n")},
        {"Wingdings", field("SYMBOL 252 \\\\f \"Wingdings\"") + field("SYMBOL 216 \\\\f Wingdings"), u("✔➢\n")},
        {"Wingdings beyond the basic plane", field("SYMBOL 67 \\\\f \"Wingdings\""), u("👍\n")},
        {"a glyph Unicode lacks keeps its number", field("SYMBOL 240 \\\\f \"Symbol\""), u("\uF0F0\n")},
        {"another font: a character of the field's code page", field("SYMBOL 199 \\\\f \"Times New Roman\""), u("ا\n")},
        {"no font: the field's own", field("SYMBOL 65"), u("A\n")},
        {"the field's own font is Symbol", "{\\f2 " + field("SYMBOL 183") + "}", u("•\n")},
        {"Unicode code", field("SYMBOL 8364 \\\\u"), u("€\n")},
        {"Shift-JIS code", field("SYMBOL 0x82A0 \\\\j"), u("あ\n")},
        {"an instruction in pieces, as Word writes it",
         "{\\field{\\*\\fldinst {\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid1 SYMBOL 183 \\\\f \"Symbol\" \\\\s 10 \\\\h}}"
         "{\\fldrslt {\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid1 }}}",
         u("•\n")},
        {"a result shows as stored", field("SYMBOL 183 \\\\f \"Symbol\"", "{\\fldrslt {\\f2 \\'b7}}"), u("\uF0B7\n")},
        {"between text", "a" + field("SYMBOL 183 \\\\f \"Symbol\"") + "b\\par", u("a•b\n")},
        {"other fields show only their result", field("PAGE") + field("HYPERLINK \"x\"", "{\\fldrslt link}"), u("link\n")},
        {"not a code", field("SYMBOL x \\\\f \"Symbol\"") + field("SYMBOLS 65") + field("SYMBOL 99999999"), ""},
        {"control codes show nothing", field("SYMBOL 10") + field("SYMBOL 10 \\\\j") + field("SYMBOL 13 \\\\u"), ""},
        {"hidden", "{\\v " + field("SYMBOL 65") + "}b", u("b\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(rtf(c.body)).text, c.text);
    }
    // Double-byte text still waiting to be decoded when the field begins
    // does not hide the result's own text.
    EXPECT_EQ(Shown("{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0" + field("SYMBOL 65", "{\\fldrslt {\\b x}}") + "}").text, u("中x\n"));
}

TEST(RtfSymbolField, TheCharacterTakesTheFieldsFormattingAndTheInstructionsFontAndSize)
{
    const Shown shown(rtf("{\\b\\fs20 " + field("SYMBOL 65 \\\\f \"Arial\" \\\\s 12") + field("SYMBOL 240 \\\\f \"Symbol\"")
                          + field("SYMBOL 174 \\\\f \"Symbol\"") + "x}y"));
    ASSERT_EQ(shown.text, u("A\uF0F0→xy\n"));
    const QTextCharFormat named = shown.formatAt(0);
    EXPECT_EQ(named.fontWeight(), QFont::Bold);
    EXPECT_EQ(named.property(QTextFormat::FontPixelSize).toInt(), 16); // 12 pt
    EXPECT_EQ(named.fontFamilies().toStringList(), QStringList{"Arial"});
    // Only the Symbol font itself shows a glyph Unicode lacks.
    EXPECT_EQ(shown.formatAt(1).fontFamilies().toStringList(), QStringList{"Symbol"});
    EXPECT_EQ(shown.formatAt(1).property(QTextFormat::FontPixelSize).toInt(), 13); // the field's 10 pt
    // A character of Unicode shows in the text's own font.
    EXPECT_EQ(shown.formatAt(2).fontFamilies().toStringList(), QStringList{"Tahoma"});
    // After the field, the text's own formatting again.
    EXPECT_EQ(shown.formatAt(3).fontFamilies().toStringList(), QStringList{"Tahoma"});
    EXPECT_EQ(shown.formatAt(3).property(QTextFormat::FontPixelSize).toInt(), 13);
    EXPECT_NE(shown.formatAt(4).fontWeight(), QFont::Bold);
}
