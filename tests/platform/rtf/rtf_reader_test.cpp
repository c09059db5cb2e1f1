#include "document_text.h"
#include "rtf/rtf_reader.h"
#include "support/qt_printers.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <cctype>
#include <functional>

#include <gtest/gtest.h>

namespace {

// A document head with an Arabic font (f0), a Western one (f1), a symbol
// font (f2) and two colours, around the body under test.
QByteArray rtf(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}{\\f1\\fnil\\fcharset0 Arial;}"
           "{\\f2\\fnil\\fcharset2 Symbol;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n"
        + body + "}";
}

struct Loaded {
    QTextDocument doc;
    QString text;

    explicit Loaded(const QByteArray& bytes)
    {
        EXPECT_TRUE(Rtf::read(bytes, doc));
        text = documentText(doc);
    }
    // The format of the character where `marker` begins.
    QTextCharFormat charAt(const QString& marker) const
    {
        const QTextCursor c = doc.find(marker);
        EXPECT_FALSE(c.isNull()) << marker.toStdString();
        QTextCursor at(const_cast<QTextDocument*>(&doc));
        at.setPosition(c.selectionStart() + 1);
        return at.charFormat();
    }
    QTextBlock blockOf(const QString& marker) const { return doc.find(marker).block(); }
};

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

struct Case {
    const char* name;
    QByteArray body;
    QString text;
    std::function<void(const Loaded&)> check;
};

int pixelSize(const QTextCharFormat& f) { return f.property(QTextFormat::FontPixelSize).toInt(); }

Qt::Alignment horizontal(const QTextBlock& b) { return b.blockFormat().alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute); }

}

TEST(RtfReader, ControlWords)
{
    const Case cases[] = {
        {"bold italic underline strike", "a{\\b B}{\\i I}{\\ul U\\ulnone n}{\\strike S}c\\par", "aBIUnSc\n",
         [](const Loaded& l) {
             EXPECT_EQ(l.charAt("B").fontWeight(), QFont::Bold);
             EXPECT_NE(l.charAt("a").fontWeight(), QFont::Bold);
             EXPECT_TRUE(l.charAt("I").fontItalic());
             EXPECT_TRUE(l.charAt("U").fontUnderline());
             EXPECT_FALSE(l.charAt("n").fontUnderline());
             EXPECT_TRUE(l.charAt("S").fontStrikeOut());
             EXPECT_FALSE(l.charAt("c").fontStrikeOut());
         }},
        {"toggles off with 0 and \\plain resets", "\\b\\i x\\b0 y\\plain z\\par", "xyz\n",
         [](const Loaded& l) {
             EXPECT_EQ(l.charAt("x").fontWeight(), QFont::Bold);
             EXPECT_NE(l.charAt("y").fontWeight(), QFont::Bold);
             EXPECT_TRUE(l.charAt("y").fontItalic());
             EXPECT_FALSE(l.charAt("z").fontItalic());
         }},
        {"font size in half points to pixels", "{\\fs16 a}{\\fs20 b}{\\fs32 c}d\\par", "abcd\n",
         [](const Loaded& l) {
             EXPECT_EQ(pixelSize(l.charAt("a")), 11); // 8 pt, Tahoma's -11
             EXPECT_EQ(pixelSize(l.charAt("b")), 13);
             EXPECT_EQ(pixelSize(l.charAt("c")), 21);
             EXPECT_EQ(pixelSize(l.charAt("d")), 0); // no size: the view's default
         }},
        {"font family", "{\\f1 w}x\\par", "wx\n",
         [](const Loaded& l) {
             EXPECT_EQ(l.charAt("w").fontFamilies().toStringList(), QStringList{"Arial"});
             EXPECT_EQ(l.charAt("x").fontFamilies().toStringList(), QStringList{"Tahoma"}); // \deff0
         }},
        {"colours", "{\\cf1 r}{\\cf2\\highlight1 b}{\\cb2 k}{\\cf0 n}{\\cf9 o}\\par", "rbkno\n",
         [](const Loaded& l) {
             EXPECT_EQ(l.charAt("r").foreground().color(), QColor(255, 0, 0));
             EXPECT_EQ(l.charAt("b").foreground().color(), QColor(0, 0, 255));
             EXPECT_EQ(l.charAt("b").background().color(), QColor(255, 0, 0));
             EXPECT_EQ(l.charAt("k").background().color(), QColor(0, 0, 255));
             EXPECT_FALSE(l.charAt("n").hasProperty(QTextFormat::ForegroundBrush)); // auto
             EXPECT_FALSE(l.charAt("o").hasProperty(QTextFormat::ForegroundBrush)); // out of the table
         }},
        {"super and subscript", "x{\\super 2}{\\sub i}{\\super\\nosupersub n}\\par", "x2in\n",
         [](const Loaded& l) {
             EXPECT_EQ(l.charAt("2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
             EXPECT_EQ(l.charAt("i").verticalAlignment(), QTextCharFormat::AlignSubScript);
             EXPECT_EQ(l.charAt("n").verticalAlignment(), QTextCharFormat::AlignNormal);
         }},
        {"hidden text is left out", "a{\\v hidden}b\\par", "ab\n", nullptr},
        {"alignment names physical sides", "\\ql L\\par\\qr R\\par\\qc C\\par\\qj J\\par\\pard N\\par", "L\nR\nC\nJ\nN\n",
         [](const Loaded& l) {
             EXPECT_EQ(horizontal(l.blockOf("L")), Qt::AlignLeft | Qt::AlignAbsolute);
             EXPECT_EQ(horizontal(l.blockOf("R")), Qt::AlignRight | Qt::AlignAbsolute);
             EXPECT_EQ(horizontal(l.blockOf("C")), Qt::AlignHCenter);
             EXPECT_EQ(horizontal(l.blockOf("J")), Qt::AlignJustify);
             EXPECT_FALSE(l.blockOf("N").blockFormat().hasProperty(QTextFormat::BlockAlignment)); // leading side
         }},
        {"indents and spacing in twips", "\\li300\\ri600\\fi-150\\sb150\\sa300 P\\par\\pard Q\\par", "P\nQ\n",
         [](const Loaded& l) {
             const QTextBlockFormat p = l.blockOf("P").blockFormat();
             EXPECT_EQ(p.leftMargin(), 20);
             EXPECT_EQ(p.rightMargin(), 40);
             EXPECT_EQ(p.textIndent(), -10);
             EXPECT_EQ(p.topMargin(), 10);
             EXPECT_EQ(p.bottomMargin(), 20);
             EXPECT_EQ(l.blockOf("Q").blockFormat().leftMargin(), 0);
         }},
        {"paragraph direction", "\\rtlpar \\'d3\\par\\ltrpar L\\par\\pard N\\par", u("س\nL\nN\n"),
         [](const Loaded& l) {
             EXPECT_EQ(l.blockOf(u("س")).blockFormat().layoutDirection(), Qt::RightToLeft);
             EXPECT_EQ(l.blockOf("L").blockFormat().layoutDirection(), Qt::LeftToRight);
             EXPECT_EQ(l.blockOf("N").blockFormat().layoutDirection(), Qt::LayoutDirectionAuto); // the view's
         }},
        {"\\rtlch and \\ltrch do not set direction", "\\ltrpar\\rtlch A\\ltrch B\\par", "AB\n",
         [](const Loaded& l) { EXPECT_EQ(l.blockOf("A").textDirection(), Qt::LeftToRight); }},
        {"tab stops", "\\tx1440\\tx2880 a\\tab b\\par", "a\tb\n",
         [](const Loaded& l) {
             const auto tabs = l.blockOf("a").blockFormat().tabPositions();
             ASSERT_EQ(tabs.size(), 2);
             EXPECT_EQ(tabs[0].position, 96);
         }},
        {"breaks", "a\\line b\\tab c\\page d\\sect e\\par", u("a\u2028b\tc\nd\ne\n"), nullptr},
        {"symbols", "\\~\\-\\_\\{\\}\\\\\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\par",
         u("\u00A0\u00AD\u2011{}\\\u2014\u2013\u2022\u2018\u2019\u201C\u201D\n"), nullptr},
        {"joiners and marks", "a\\zwj b\\zwnj c\\rtlmark d\\ltrmark e\\par", u("a\u200Db\u200Cc\u200Fd\u200Ee\n"), nullptr},
        {"backslash line end is a paragraph", "a\\\r\nb\\\nc", "a\nb\nc\n", nullptr},
        {"fields show their result", "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt shown}}\\par", "shown\n", nullptr},
        {"table rows as tab-separated cells", "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\intbl \\cell c\\cell\\row",
         "a\tb\n\tc\n", nullptr},
        {"non-text destinations are skipped",
         "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\header H}{\\footer F}{\\footnote N}{\\pict 0a0b}"
         "{\\*\\unknown X{\\b Y}}{\\*\\bkmkstart b}{\\object{\\*\\objdata 01}{\\result R}}{\\unknownword kept}\\par",
         "Rkept\n", nullptr},
        {"\\bin data is never syntax", "a{\\*\\x\\bin3 }{\\}b{\\pict\\bin2 {{}c\\bin2 xyd\\par", "abcd\n", nullptr},
        {"bullets become a list", "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}{\\pntext\\f2\\'b7\\tab}one\\par{\\pntext\\'b7\\tab}two\\par\\pard three\\par",
         "one\ntwo\nthree\n",
         [](const Loaded& l) {
             QTextList* list = l.blockOf("one").textList();
             ASSERT_NE(list, nullptr);
             EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
             EXPECT_EQ(l.blockOf("two").textList(), list);
             EXPECT_EQ(l.blockOf("three").textList(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded l(rtf(c.body));
        EXPECT_EQ(l.text.toStdString(), c.text.toStdString());
        if (c.check)
            c.check(l);
    }
}

TEST(RtfReader, CodePagesAndAFontCharsetSwitchInOneParagraph)
{
    // cp1256 document text, a cp1252 (charset 0) font and back, in one paragraph.
    const Loaded l("{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fcharset178 Tahoma;}{\\f1\\fcharset0 Arial;}"
                   "{\\f2 Plain;}}\\f0 \\'d3\\'e1\\'c7\\'e3 {\\f1 caf\\'e9 \\'e1\\'80}\\'e3\\f2 \\'81\xe1\\par}");
    // The same byte e1 is lam in the Arabic font and a-acute in the Western
    // one; f2 names no charset and takes the document's code page; raw 8-bit
    // bytes decode like escaped ones.
    EXPECT_EQ(l.text, u("سلام café á€مپل\n"));
    EXPECT_EQ(l.doc.blockCount(), 2);
}

TEST(RtfReader, UnicodeWithFallbackSkipping)
{
    const Case cases[] = {
        {"\\uc1 skips one character", "\\uc1\\u1740?x\\par", u("\u06CCx\n"), nullptr},
        {"a hex escape is one character", "\\uc1\\u1740\\'edx\\par", u("\u06CCx\n"), nullptr},
        {"\\uc2 skips two", "\\uc2\\u1740\\'ed\\'edx\\par", u("\u06CCx\n"), nullptr},
        {"\\uc0 skips none", "\\uc0\\u1740\\'ed\\par", u("\u06CC\u064A\n"), nullptr},
        {"\\uc is restored at the group end", "\\uc1{\\uc2\\u1740??}\\u1740?x\\par", u("\u06CC\u06CCx\n"), nullptr},
        {"a control word is one character", "\\uc1\\u1740\\tab x\\par", u("\u06CCx\n"), nullptr},
        {"a brace stops skipping", "\\uc3{\\u1740}x\\par", u("\u06CCx\n"), nullptr},
        {"negative values are 16-bit", "\\u-3913?\\u-10179?\\u-8704?\\par", u("\uF0B7\U0001F600\n"), nullptr},
        {"unpaired surrogates are replaced", "\\u-10179?x\\par", u("\uFFFDx\n"), nullptr},
        {"out of range is dropped", "\\u99999?x\\par", "x\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded l(rtf(c.body));
        EXPECT_EQ(l.text.toStdString(), c.text.toStdString());
    }
}

TEST(RtfReader, RejectsInputWithoutTheHeaderAndLeavesTheDocumentAlone)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("before"));
    for (const QByteArray& bytes : {QByteArray(), QByteArray("plain"), QByteArray("\xEF\xBB\xBF{\\rtf1 x}"), QByteArray("{\\rt"), QByteArray(" {\\rtf1 x}")}) {
        EXPECT_FALSE(Rtf::read(bytes, doc)) << bytes.toStdString();
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("before"));
    }
    EXPECT_TRUE(Rtf::read("{\\rtf", doc));
    EXPECT_TRUE(doc.isEmpty());
}

// A file cut short keeps what came before the cut, and says it was cut: its
// document group never closed. Braces inside skipped groups, escaped braces
// and text after the closing brace change nothing.
TEST(RtfReader, TellsWhetherTheDocumentGroupClosed)
{
    const struct {
        QByteArray bytes;
        bool closed;
    } cases[] = {
        {rtf("abc"), true},
        {rtf("abc") + "\r\ntrailing {", true},
        {rtf("a {\\b bold} \\{ \\} {\\*\\unknown {x}}"), true},
        {rtf("a {\\b bold} \\{ \\} {\\*\\unknown {x}}").chopped(1), false},
        {rtf("a {\\b bold}").left(60), false},
        {"{\\rtf1 {\\b x}", false},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        bool closed = !c.closed;
        EXPECT_TRUE(Rtf::read(c.bytes, doc, {}, &closed));
        EXPECT_EQ(closed, c.closed) << c.bytes.toStdString();
    }
    QTextDocument doc;
    bool closed = true;
    Rtf::read(rtf("one two three").chopped(9), doc, {}, &closed);
    EXPECT_FALSE(closed);
    EXPECT_EQ(documentText(doc), u("one t\n"));
}

TEST(RtfReader, WordStyleComplexScriptFormattingAppliesToPersianLetters)
{
    // Word gives right-to-left runs their own set (\ab \afs \af) beside the
    // Latin one; the script of each character decides which applies.
    const Loaded l(rtf("\\rtlch\\ab\\afs32\\af0\\ltrch\\fs20\\f1\\uc0 Latin \\u1587\\u1604\\u1575\\u1605  1 x\\par"));
    EXPECT_EQ(l.text, u("Latin سلام 1 x\n"));
    const QTextCharFormat latin = l.charAt("Latin");
    const QTextCharFormat persian = l.charAt(u("سلام"));
    EXPECT_NE(latin.fontWeight(), QFont::Bold);
    EXPECT_EQ(pixelSize(latin), 13);
    EXPECT_EQ(latin.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(persian.fontWeight(), QFont::Bold);
    EXPECT_EQ(pixelSize(persian), 21);
    EXPECT_EQ(persian.fontFamilies().toStringList(), QStringList{"Tahoma"});
    EXPECT_EQ(l.charAt("1").fontWeight(), QFont::Bold); // a neutral stays with its run
    EXPECT_NE(l.charAt("x").fontWeight(), QFont::Bold);
}

TEST(RtfReader, FontNamesPassThroughTheFamilyMapping)
{
    Rtf::Options options;
    options.fontFamily = [](const QString& name) { return name == "Tahoma" ? QStringLiteral("Shown") : name; };
    QTextDocument doc;
    ASSERT_TRUE(Rtf::read(rtf("x\\par"), doc, options));
    EXPECT_EQ(doc.begin().begin().fragment().charFormat().fontFamilies().toStringList(), QStringList{"Shown"});
}

TEST(RtfReader, ItalicRunsAskForTheirFaceScriptByScript)
{
    // The font layer names a face for italic Persian; Latin letters in the
    // same right-to-left run are asked about on their own.
    struct Asked {
        QString family;
        bool bold;
        QString text;
    };
    std::vector<Asked> asked;
    Rtf::Options options;
    options.italicFace = [&](const QString& family, bool bold, QStringView text) {
        asked.push_back({family, bold, text.toString()});
        return text.front().script() == QChar::Script_Arabic ? QStringLiteral("Upright") : QString();
    };
    QTextDocument doc;
    ASSERT_TRUE(Rtf::read(rtf("\\rtlch\\uc0 \\u1587\\u1604 {\\i \\u1587\\u1604 Latin 2 \\u1605}{\\b\\i \\u1575 }end\\par"), doc, options));
    ASSERT_EQ(asked.size(), 4u);
    const std::vector<std::pair<QString, bool>> expected{{u("سل"), false}, {u("Latin 2 "), false}, {u("م"), false}, {u("ا"), true}};
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].text, expected[i].first) << i;
        EXPECT_EQ(asked[i].bold, expected[i].second) << i;
        EXPECT_EQ(asked[i].family, QStringLiteral("Tahoma")) << i;
    }
    QStringList faces;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
        faces << it.fragment().text() + "=" + it.fragment().charFormat().fontStyleName().toString();
    EXPECT_EQ(faces, (QStringList{u("سل="), u("سل=Upright"), u("Latin 2 ="), u("م=Upright"), u("ا=Upright"), u("end=")}));
}

TEST(RtfReader, HostileInputLoadsWithBoundedWork)
{
    // 100,000 nested groups around one letter, closed and unclosed.
    const QByteArray open(100'000, '{');
    const QByteArray close(100'000, '}');
    EXPECT_EQ(Loaded("{\\rtf1 " + open + "x" + close + "}").text, "x\n");
    EXPECT_EQ(Loaded("{\\rtf1 " + open + "{\\b x").text, "x\n");
    // Formatting inside groups past the depth cap still ends with them.
    EXPECT_EQ(Loaded("{\\rtf1 " + open + "\\b x" + close + "y}").charAt("y").fontWeight(), QFont::Normal);

    // A \bin count far beyond the input, and counts that overflow.
    EXPECT_EQ(Loaded("{\\rtf1 a\\bin2147483647 bc}").text, "a\n");
    EXPECT_EQ(Loaded("{\\rtf1 a\\bin99999999999999999999 bc}").text, "a\n");
    EXPECT_EQ(Loaded("{\\rtf1 a\\bin-5 bc}").text, "abc\n");

    // Truncation anywhere keeps what came before: the text of the part
    // before the cut, without the end of its last paragraph, begins the
    // whole text. A cut inside a control word or an escape leaves a shorter
    // one, which may stand for another character ("\\u174" for "\\u1740"):
    // then all but that last character begins it.
    const QByteArray whole = rtf("\\pard\\rtlpar\\qr \\'d3\\'e1 {\\b\\u1740? x}\\par end\\par");
    const QString wholeText = Loaded(whole).text;
    auto insideWord = [&](qsizetype cut) {
        qsizetype at = cut;
        while (at > 0 && (std::isalnum(static_cast<unsigned char>(whole[at - 1])) || whole[at - 1] == '-'))
            --at;
        if (at > 0 && whole[at - 1] == '\'')
            --at;
        return at > 0 && at < cut && whole[at - 1] == '\\';
    };
    for (qsizetype cut = 5; cut < whole.size(); ++cut) {
        const Loaded cutShort(whole.left(cut));
        QString before = cutShort.text.endsWith(u'\n') ? cutShort.text.chopped(1) : cutShort.text;
        if (insideWord(cut) && !before.isEmpty() && !wholeText.startsWith(before))
            before.chop(1);
        EXPECT_TRUE(wholeText.startsWith(before)) << "cut at " << cut << ": \"" << before.toStdString() << "\" of \""
                                                  << wholeText.toStdString() << "\"";
    }

    // Random bytes after the header.
    quint32 seed = 12345;
    QByteArray noise = "{\\rtf1 ";
    for (int i = 0; i < 200'000; ++i) {
        seed = seed * 1103515245 + 12345;
        const char alphabet[] = "{}\\'*ubinpar0123456789-? \xd3\xe1";
        noise += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
    }
    Loaded l(noise);
    EXPECT_LE(l.text.size(), noise.size());
}

TEST(RtfReader, FiftyMegabyteFileLoads)
{
    // 50 MB: a picture's hex data dominates, as in real documents.
    QByteArray bytes = "{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0\\fcharset178 Tahoma;}}\\f0 \\'d3\\'e1\\'c7\\'e3{\\pict\\pngblip ";
    bytes += QByteArray(48 << 20, 'a');
    bytes += "}";
    const QByteArray paragraph = "\\'c7\\'ed\\'e4 \\'e3\\'ca\\'e4\\par\r\n";
    while (bytes.size() < (50 << 20))
        bytes += paragraph;
    bytes += "}";
    const Loaded l(bytes);
    EXPECT_TRUE(l.text.startsWith(u("سلام")));
    EXPECT_GT(l.doc.blockCount(), 50'000);
}
