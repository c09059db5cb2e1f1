#include "rtf_reader.h"

#include "rtf_keywords.h"
#include "symbol_field.h"
#include "symbol_fonts.h"
#include "system/codepage.h"

#include <QHash>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Rtf {

namespace {

// Groups deeper than this share the innermost state: formatting set inside
// them leaks to their siblings, which no real document notices, and memory
// stays bounded however deep the nesting.
constexpr int kMaxDepth = 1024;
constexpr int kMaxTabs = 32;
// Letters of a control word that count; the RTF grammar allows 32.
constexpr std::size_t kMaxWordLength = 32;
// Word's limit, 1638 pt, in half points.
constexpr int kMaxFontSize = 3276;
// 22 inches in twips; larger indents are garbage.
constexpr int kMaxTwips = 31680;
constexpr int kMaxColours = 1000;
constexpr int kTwipsPerPixel = 15; // at 96 pixels per inch
// Fields nest inside results and instructions; deeper ones are shown by
// their result alone.
constexpr std::size_t kMaxFields = 64;
// A SYMBOL instruction is a few words; what follows them is never read.
constexpr qsizetype kMaxInstruction = 256;
// Fonts a SYMBOL field names that the font table lacks get ids from here down.
constexpr int kFieldFontBase = INT_MIN / 2;

enum class Dest : std::uint8_t { Text, FontTable, ColorTable, Pn };

struct CharProps {
    int font = -1; // -1: the document's default font
    int size = 0;  // half points; 0: the view's default size
    int fore = 0;  // colour table index; 0: automatic
    int back = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    bool rtl = false; // \rtlch: the run is right-to-left text
    std::int8_t vertical = 0; // 1 superscript, 2 subscript
    // The complex-script set (\af \afs \ab \ai) that Word writes for
    // right-to-left text; unset values fall back to the ones above.
    int assocFont = -1;
    int assocSize = 0;
    std::int8_t assocBold = -1;
    std::int8_t assocItalic = -1;
    bool operator==(const CharProps&) const = default;
};

struct ParaProps {
    std::int8_t align = -1;    // unset: the paragraph's leading side
    std::int8_t direction = 0; // 0 the view's, 1 right-to-left, 2 left-to-right
    std::int8_t list = 0;      // 1 bullets, 2 numbers
    std::uint8_t tabCount = 0;
    int left = 0, right = 0, first = 0, before = 0, after = 0; // twips
    std::array<int, kMaxTabs> tabs{};
};

struct State {
    CharProps chr;
    ParaProps para;
    Dest dest = Dest::Text;
    int uc = 1; // fallback characters after \u
    int field = -1; // the innermost field the group is in
    bool opensField = false; // the group is that field's own
};

struct Font {
    QByteArray rawName;
    QString name; // as the document writes it
    QString family; // as shown
    int charset = -1;
    int codePage = 0;
};

struct Field {
    QByteArray instruction;
    std::uint64_t start = 0; // how much text the document had when it began
};

// The typeface set a character takes: complex-script letters take the
// associated set, other letters the plain one, neutrals stay with the run.
enum class Script : std::uint8_t { Latin, Complex, Neutral };

Script scriptOf(char16_t c)
{
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE))
        return Script::Complex;
    if (c < 0x80)
        return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Script::Latin : Script::Neutral;
    if (c == 0xA0 || (c >= 0x2000 && c <= 0x206F))
        return Script::Neutral;
    return Script::Latin;
}

struct Word {
    std::string_view name;
    bool hasParam = false;
    bool tooLong = false;
    int param = 0;
};

bool isLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

int hexValue(unsigned char c)
{
    if (isDigit(c))
        return c - '0';
    c |= 0x20;
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// p points at the word's first letter; on return it is past the word, its
// parameter and the space that may end them.
Word readWord(const char*& p, const char* end)
{
    Word w;
    const char* start = p;
    while (p < end && isLetter(*p))
        ++p;
    w.tooLong = std::size_t(p - start) > kMaxWordLength;
    w.name = std::string_view(start, p - start);
    if (p < end && (isDigit(*p) || (*p == '-' && p + 1 < end && isDigit(p[1])))) {
        const bool negative = *p == '-';
        if (negative)
            ++p;
        long long value = 0;
        while (p < end && isDigit(*p)) {
            if (value < 10'000'000'000LL)
                value = value * 10 + (*p - '0');
            ++p;
        }
        if (negative)
            value = -value;
        w.hasParam = true;
        w.param = int(std::clamp<long long>(value, INT_MIN + 1, INT_MAX));
    }
    if (p < end && *p == ' ')
        ++p;
    return w;
}

bool toggleOn(const Word& w) { return !w.hasParam || w.param != 0; }

// The text of a field instruction: its bytes with control words, braces and
// line ends left out and escapes read, as far as kMaxInstruction.
QByteArray instructionText(const char* p, const char* end)
{
    QByteArray text;
    while (p < end && text.size() < kMaxInstruction) {
        const char c = *p++;
        if (c == '{' || c == '}' || c == '\r' || c == '\n')
            continue;
        if (c != '\\' || p == end) {
            text += c;
        } else if (isLetter(*p)) {
            const Word w = readWord(p, end);
            if (w.name == "bin" && w.hasParam && w.param > 0)
                p += std::min<qsizetype>(w.param, end - p);
        } else if (*p == '\'') {
            ++p;
            int value = 0;
            for (int digits = 0; digits < 2 && p < end && hexValue(*p) >= 0; ++digits)
                value = value * 16 + hexValue(*p++);
            text += char(value);
        } else {
            text += *p++; // \\, \{, \} and the other symbols
        }
    }
    return text;
}

class Reader {
public:
    Reader(QByteArrayView bytes, QTextDocument& document, const Options& options)
        : p_(bytes.data())
        , end_(bytes.data() + bytes.size())
        , options_(options)
        , cursor_(&document)
    {
    }

    void run();
    // Whether the document's own group was closed: a file cut short ends
    // inside it.
    bool closed() const { return done_; }
    const std::vector<int>& unknownCodePages() const { return unknownCodePages_; }

private:
    State& top() { return stack_.back(); }
    void beginGroup();
    void endGroup();
    void skipGroup();
    void controlWord(const Word& w);
    void controlSymbol(char c);
    void textByte(unsigned char b);
    // Whether a byte after \u is one of its fallback bytes, to be passed over.
    bool skipsByte(unsigned char b) { return (ucSkip_ > 0 || skipTrail_) && skipFallbackByte(b); }
    bool skipFallbackByte(unsigned char b);
    const bool* leadBytesHere();
    void emitChar(char16_t c);
    void emitUnicode(int value);
    void prepareRun(Script script);
    void flushBytes();
    void flushRun();
    void endParagraph();
    void applyParagraph(const ParaProps& para);
    void fontNameByte(unsigned char b);
    void finishFontName();
    int codePageOf(const CharProps& chr)
    {
        const int id = chr.font < 0 ? defaultFont_ : chr.font;
        return id == cachedFont_ ? cachedCodePage_ : resolveCodePage(id);
    }
    int resolveCodePage(int font);
    void forgetCodePages();
    int fontCodePage(const Font& font, bool forText);
    int documentCodePage(bool forText);
    bool decodable(int codePage, bool forText);
    void setDocumentCodePage(int codePage);
    void finishField();
    void showSymbol(const SymbolInstruction& symbol);
    std::optional<int> fontNamed(const QString& name);
    QTextCharFormat formatFor(const CharProps& chr, bool complex, QStringView text);
    bool assocDiffers(const CharProps& chr) const;
    State* paragraphOwner();

    const char* p_;
    const char* end_;
    const Options& options_;
    QTextCursor cursor_;

    std::vector<State> stack_;
    int overflow_ = 0;     // groups opened beyond kMaxDepth
    bool groupStart_ = false;
    bool star_ = false;    // "\*" seen, applies to the next word
    int ucSkip_ = 0;       // fallback bytes still to skip
    bool skipTrail_ = false; // the last byte skipped was a lead: its trail goes too
    bool done_ = false;
    ParaProps lastPara_;

    int documentCodePage_ = 1252;
    int unknownDocumentCodePage_ = 0; // named by the document, not decodable here
    std::vector<int> unknownCodePages_;
    int defaultFont_ = 0;
    std::unordered_map<int, Font> fonts_;
    int fontEntry_ = INT_MIN;
    std::vector<QColor> colours_; // invalid: automatic
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourGiven_ = false;

    // The run being gathered and the properties it was started with.
    QString run_;
    CharProps runProps_;
    bool runOpen_ = false;
    bool runSplits_ = false; // the complex-script set differs from the plain one
    Script runScript_ = Script::Latin;
    QByteArray pendingBytes_; // bytes of a multi-byte code page not yet decoded
    int pendingCodePage_ = 0;
    bool leadOpen_ = false; // the last pending byte is a lead waiting for its trail
    // The code page of the font text was last read in, and of a few before:
    // text goes back and forth between two or three fonts.
    struct Resolved {
        int font = INT_MIN;
        int codePage = 0;
        const char16_t* table = nullptr;
        const bool* leads = nullptr;
    };
    std::array<Resolved, 4> resolved_{};
    std::size_t nextResolved_ = 0;
    int cachedFont_ = INT_MIN;
    int cachedCodePage_ = 0;
    const char16_t* cachedTable_ = nullptr;
    const bool* cachedLeads_ = nullptr;
    std::vector<Field> fields_;
    std::uint64_t produced_ = 0; // characters and bytes of text so far
    QHash<QString, int> fontsByName_; // lower-case names
    int fieldFonts_ = 0;
    int pendingCells_ = 0;
    QTextList* list_ = nullptr;
    std::int8_t listKind_ = 0;
};

void Reader::run()
{
    cursor_.beginEditBlock();
    // The header's "{" opens the document group.
    ++p_;
    stack_.emplace_back();
    stack_.reserve(64);
    groupStart_ = true;

    while (p_ < end_ && !done_) {
        const char c = *p_;
        switch (c) {
        case '{':
            ++p_;
            ucSkip_ = 0;
            skipTrail_ = false;
            beginGroup();
            break;
        case '}':
            ++p_;
            ucSkip_ = 0;
            skipTrail_ = false;
            endGroup();
            break;
        case '\\': {
            if (p_ + 1 >= end_) {
                p_ = end_;
                break;
            }
            const char d = p_[1];
            if (isLetter(d)) {
                ++p_;
                const Word w = readWord(p_, end_);
                skipTrail_ = false;
                if (ucSkip_ > 0) {
                    --ucSkip_;
                    if (w.name == "bin" && w.hasParam && w.param > 0)
                        p_ += std::min<qsizetype>(w.param, end_ - p_);
                    break;
                }
                controlWord(w);
            } else if (d == '\'') {
                p_ += 2;
                int value = -1;
                if (p_ < end_ && hexValue(*p_) >= 0) {
                    value = hexValue(*p_++);
                    if (p_ < end_ && hexValue(*p_) >= 0)
                        value = value * 16 + hexValue(*p_++);
                }
                groupStart_ = star_ = false;
                if (value < 0) {
                    skipTrail_ = false;
                    if (ucSkip_ > 0)
                        --ucSkip_;
                } else if (!skipsByte(value)) {
                    textByte(value);
                }
            } else {
                p_ += 2;
                if (d == '\\' || d == '{' || d == '}') {
                    if (!skipsByte(d))
                        controlSymbol(d);
                    break;
                }
                skipTrail_ = false;
                if (ucSkip_ > 0) {
                    --ucSkip_;
                    break;
                }
                controlSymbol(d);
            }
            break;
        }
        case '\r':
        case '\n':
        case '\0':
            ++p_;
            break;
        default: {
            ++p_;
            groupStart_ = star_ = false;
            const auto b = static_cast<unsigned char>(c);
            // A lead byte written as it is takes the byte after it as its
            // trail whatever that is, "\\", "{" and "}" included, as Windows
            // reads double-byte text. Line ends and other control bytes are
            // no code page's trail; the lead stays alone before them.
            if (b >= 0x80 && !leadOpen_ && !skipTrail_ && p_ < end_ && static_cast<unsigned char>(*p_) >= 0x20) {
                const bool* leads = leadBytesHere();
                if (leads && leads[b]) {
                    const auto trail = static_cast<unsigned char>(*p_++);
                    if (skipsByte(b)) {
                        skipsByte(trail);
                    } else {
                        textByte(b);
                        textByte(trail);
                    }
                    break;
                }
            }
            if (!skipsByte(b))
                textByte(b);
        }
        }
    }

    flushRun();
    applyParagraph(stack_.empty() ? lastPara_ : top().para);
    cursor_.endEditBlock();
}

void Reader::beginGroup()
{
    if (stack_.size() < std::size_t(kMaxDepth)) {
        stack_.push_back(stack_.back());
        stack_.back().opensField = false;
    } else
        ++overflow_;
    groupStart_ = true;
    star_ = false;
}

void Reader::endGroup()
{
    star_ = groupStart_ = false;
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (top().dest == Dest::FontTable)
        finishFontName();
    if (top().opensField)
        finishField();
    if (stack_.size() == 1) {
        // The document group is closed: anything after it is not read.
        lastPara_ = top().para;
        stack_.pop_back();
        done_ = true;
        return;
    }
    stack_.pop_back();
}

// Passes over the rest of the current group without acting on anything but
// braces, \bin data and the trails of double-byte characters, then closes it.
void Reader::skipGroup()
{
    const bool* leads = leadBytesHere();
    int depth = 1;
    while (p_ < end_) {
        const char c = *p_++;
        if (leads && leads[static_cast<unsigned char>(c)]) {
            if (p_ < end_ && static_cast<unsigned char>(*p_) >= 0x20)
                ++p_;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                endGroup();
                return;
            }
        } else if (c == '\\' && p_ < end_) {
            if (isLetter(*p_)) {
                const Word w = readWord(p_, end_);
                if (w.name == "bin" && w.hasParam && w.param > 0)
                    p_ += std::min<qsizetype>(w.param, end_ - p_);
            } else {
                ++p_; // an escaped brace or backslash is data
            }
        }
    }
}

State* Reader::paragraphOwner()
{
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (it->dest != Dest::Pn)
            return &*it;
    return nullptr;
}

void Reader::controlWord(const Word& w)
{
    const bool star = star_;
    const bool atGroupStart = groupStart_;
    star_ = groupStart_ = false;
    const Keyword* k = w.tooLong ? nullptr : findKeyword(w.name);
    const bool inBody = stack_.size() > 1 || overflow_ > 0;
    if (!k) {
        // "{\*\word": a destination this reader does not know; leave it out.
        if (star && atGroupStart && inBody)
            skipGroup();
        return;
    }
    State& s = top();
    CharProps& chr = s.chr;
    ParaProps& para = s.para;
    const int param = w.param;

    if (s.dest == Dest::FontTable && (k->kw == Kw::Par || k->kw == Kw::Pard)) {
        // Body text inside an unclosed font table: the table has ended.
        finishFontName();
        s.dest = Dest::Text;
    }

    switch (k->kw) {
    case Kw::SkipDest:
        if (inBody)
            skipGroup();
        break;
    case Kw::FontTable:
        if (inBody)
            s.dest = Dest::FontTable;
        break;
    case Kw::ColorTable:
        if (inBody) {
            s.dest = Dest::ColorTable;
            colours_.clear();
            colourGiven_ = false;
        }
        break;
    case Kw::Pn:
        if (inBody)
            s.dest = Dest::Pn;
        break;
    case Kw::Ud:
        s.dest = Dest::Text;
        break;
    case Kw::Field:
        if (!s.opensField && fields_.size() < kMaxFields) {
            fields_.push_back({{}, produced_});
            s.field = int(fields_.size()) - 1;
            s.opensField = true;
        }
        break;
    case Kw::FieldInstruction:
        if (inBody) {
            // Skipped as ever; only a SYMBOL instruction is ever looked at.
            const int field = s.field; // skipGroup() closes the group s stands for
            const char* start = p_;
            skipGroup();
            if (field >= 0 && field < int(fields_.size()))
                fields_[field].instruction += instructionText(start, p_);
        }
        break;
    case Kw::Ansi:
        setDocumentCodePage(k->value);
        break;
    case Kw::AnsiCpg:
        if (param > 0) // 0 names none
            setDocumentCodePage(param);
        break;
    case Kw::Deff:
        defaultFont_ = param;
        forgetCodePages();
        break;
    case Kw::FontCharset:
        if (s.dest == Dest::FontTable && fontEntry_ != INT_MIN)
            fonts_[fontEntry_].charset = param;
        forgetCodePages();
        break;
    case Kw::FontCodePage:
        if (s.dest == Dest::FontTable && fontEntry_ != INT_MIN && param > 0)
            fonts_[fontEntry_].codePage = param;
        forgetCodePages();
        break;
    case Kw::Red:
        red_ = std::clamp(param, 0, 255);
        colourGiven_ = true;
        break;
    case Kw::Green:
        green_ = std::clamp(param, 0, 255);
        colourGiven_ = true;
        break;
    case Kw::Blue:
        blue_ = std::clamp(param, 0, 255);
        colourGiven_ = true;
        break;
    case Kw::Plain:
        chr = CharProps{};
        break;
    case Kw::Font:
        if (s.dest == Dest::FontTable) {
            finishFontName();
            fontEntry_ = param;
            fonts_[param];
        } else {
            chr.font = param;
        }
        break;
    case Kw::FontSize:
        chr.size = w.hasParam ? std::clamp(param, 1, kMaxFontSize) : 24;
        break;
    case Kw::Bold: chr.bold = toggleOn(w); break;
    case Kw::Italic: chr.italic = toggleOn(w); break;
    case Kw::Underline: chr.underline = toggleOn(w); break;
    case Kw::UnderlineNone: chr.underline = false; break;
    case Kw::Strike: chr.strike = toggleOn(w); break;
    case Kw::ForeColor: chr.fore = std::clamp(param, 0, kMaxColours); break;
    case Kw::BackColor: chr.back = std::clamp(param, 0, kMaxColours); break;
    case Kw::RtlChars: chr.rtl = true; break;
    case Kw::LtrChars: chr.rtl = false; break;
    case Kw::Super: chr.vertical = toggleOn(w) ? 1 : 0; break;
    case Kw::Sub: chr.vertical = toggleOn(w) ? 2 : 0; break;
    case Kw::NoSuperSub: chr.vertical = 0; break;
    case Kw::Hidden: chr.hidden = toggleOn(w); break;
    case Kw::AssocFont: chr.assocFont = param; break;
    case Kw::AssocFontSize: chr.assocSize = w.hasParam ? std::clamp(param, 1, kMaxFontSize) : 24; break;
    case Kw::AssocBold: chr.assocBold = toggleOn(w); break;
    case Kw::AssocItalic: chr.assocItalic = toggleOn(w); break;
    case Kw::Pard:
        para = ParaProps{};
        break;
    case Kw::Align: para.align = std::int8_t(k->value); break;
    case Kw::LeftIndent: para.left = std::clamp(param, -kMaxTwips, kMaxTwips); break;
    case Kw::RightIndent: para.right = std::clamp(param, -kMaxTwips, kMaxTwips); break;
    case Kw::FirstIndent: para.first = std::clamp(param, -kMaxTwips, kMaxTwips); break;
    case Kw::SpaceBefore: para.before = std::clamp(param, 0, kMaxTwips); break;
    case Kw::SpaceAfter: para.after = std::clamp(param, 0, kMaxTwips); break;
    case Kw::RtlPar: para.direction = 1; break;
    case Kw::LtrPar: para.direction = 2; break;
    case Kw::TabStop:
        if (para.tabCount < kMaxTabs && param > 0)
            para.tabs[para.tabCount++] = std::min(param, kMaxTwips);
        break;
    case Kw::PnBullet:
    case Kw::PnNumber:
        if (s.dest == Dest::Pn)
            if (State* owner = paragraphOwner())
                owner->para.list = k->kw == Kw::PnBullet ? 1 : 2;
        break;
    case Kw::Par:
        if (s.dest == Dest::Text)
            endParagraph();
        break;
    case Kw::Line: emitChar(QChar::LineSeparator); break;
    case Kw::Tab: emitChar(u'\t'); break;
    case Kw::Cell:
        if (s.dest == Dest::Text)
            ++pendingCells_;
        break;
    case Kw::Row:
        if (s.dest == Dest::Text) {
            pendingCells_ = 0;
            endParagraph();
        }
        break;
    case Kw::Char: emitChar(char16_t(k->value)); break;
    case Kw::Unicode:
        emitUnicode(param);
        ucSkip_ = s.uc;
        break;
    case Kw::UnicodeSkip: s.uc = std::clamp(param, 0, 1000); break;
    case Kw::Bin:
        // Binary data is never text, wherever it stands.
        if (w.hasParam && param > 0)
            p_ += std::min<qsizetype>(param, end_ - p_);
        break;
    }
}

void Reader::controlSymbol(char c)
{
    if (c == '*') {
        star_ = true; // keeps groupStart_: "{\*\word" is still the group's start
        return;
    }
    groupStart_ = star_ = false;
    switch (c) {
    case '{':
    case '}':
    case '\\':
        textByte(static_cast<unsigned char>(c));
        break;
    case '~': emitChar(0x00A0); break;
    case '-': emitChar(0x00AD); break;
    case '_': emitChar(0x2011); break;
    case '\t': emitChar(u'\t'); break;
    case '\r':
    case '\n':
        if (top().dest == Dest::Text)
            endParagraph();
        break;
    default: // \| \: and unknown symbols
        break;
    }
}

int Reader::resolveCodePage(int id)
{
    auto known = std::find_if(resolved_.begin(), resolved_.end(), [id](const Resolved& r) { return r.font == id; });
    if (known == resolved_.end()) {
        known = resolved_.begin() + nextResolved_;
        nextResolved_ = (nextResolved_ + 1) % resolved_.size();
        const auto it = fonts_.find(id);
        const int codePage = it != fonts_.end() ? fontCodePage(it->second, true) : documentCodePage(true);
        *known = {id, codePage, codePage > 0 ? CodePage::singleByteTable(codePage) : nullptr,
                  codePage > 0 ? CodePage::leadBytes(codePage) : nullptr};
    }
    cachedFont_ = id;
    cachedCodePage_ = known->codePage;
    cachedTable_ = known->table;
    cachedLeads_ = known->leads;
    return cachedCodePage_;
}

// Fonts, charsets or the document's code page changed.
void Reader::forgetCodePages()
{
    cachedFont_ = INT_MIN;
    resolved_.fill({});
}

// The code page of a font's text: its own \cpg, else its charset's, else the
// document's; -1 for a symbol font, whose bytes are glyph numbers. A code
// page that does not decode here is passed over, and noted when text is to
// be read in it (forText).
int Reader::fontCodePage(const Font& font, bool forText)
{
    if (font.codePage > 0 && decodable(font.codePage, forText))
        return font.codePage;
    if (font.charset == 2)
        return -1;
    if (font.charset >= 0) {
        const int codePage = CodePage::forCharset(font.charset);
        if (codePage != 0 && decodable(codePage, forText))
            return codePage;
    }
    return documentCodePage(forText);
}

int Reader::documentCodePage(bool forText)
{
    if (unknownDocumentCodePage_ != 0)
        decodable(unknownDocumentCodePage_, forText);
    return documentCodePage_;
}

bool Reader::decodable(int codePage, bool forText)
{
    if (CodePage::isKnown(codePage))
        return true;
    // A real document names one or two; a hostile one is not listed whole.
    constexpr std::size_t kMaxReported = 32;
    if (forText && unknownCodePages_.size() < kMaxReported
        && std::find(unknownCodePages_.begin(), unknownCodePages_.end(), codePage) == unknownCodePages_.end())
        unknownCodePages_.push_back(codePage);
    return false;
}

void Reader::setDocumentCodePage(int codePage)
{
    if (CodePage::isKnown(codePage)) {
        documentCodePage_ = codePage;
        unknownDocumentCodePage_ = 0;
    } else {
        unknownDocumentCodePage_ = codePage;
    }
    forgetCodePages();
}

// The lead bytes of the code page that a byte read now is decoded in.
const bool* Reader::leadBytesHere()
{
    const State& s = top();
    if (s.dest != Dest::FontTable) {
        codePageOf(s.chr);
        return cachedLeads_;
    }
    const auto it = fonts_.find(fontEntry_);
    if (it == fonts_.end())
        return nullptr;
    const int codePage = fontCodePage(it->second, false);
    return codePage > 0 ? CodePage::leadBytes(codePage) : nullptr;
}

// Fallback bytes are counted in bytes, as Word writes \uc, but a double-byte
// character is never cut: the trail of a lead passed over goes with it.
bool Reader::skipFallbackByte(unsigned char b)
{
    if (skipTrail_) {
        skipTrail_ = false;
        if (ucSkip_ > 0)
            --ucSkip_;
        return true;
    }
    if (ucSkip_ == 0)
        return false;
    --ucSkip_;
    const bool* leads = leadBytesHere();
    skipTrail_ = leads && leads[b];
    return true;
}

void Reader::textByte(unsigned char b)
{
    State& s = top();
    switch (s.dest) {
    case Dest::FontTable:
        fontNameByte(b);
        return;
    case Dest::ColorTable:
        if (b == ';') {
            colours_.push_back(colourGiven_ ? QColor(red_, green_, blue_) : QColor());
            red_ = green_ = blue_ = 0;
            colourGiven_ = false;
        }
        return;
    case Dest::Pn:
        return;
    case Dest::Text:
        break;
    }
    if (s.chr.hidden || (b < 0x20 && b != '\t'))
        return;
    const int codePage = codePageOf(s.chr);
    if (codePage < 0) {
        // A symbol font's bytes are glyph numbers; Word keeps them as U+F0xx.
        emitChar(b == ' ' ? char16_t(' ') : char16_t(0xF000 + b));
        return;
    }
    if (cachedTable_) {
        emitChar(cachedTable_[b]);
        return;
    }
    // A multi-byte code page: a byte below 0x80 may be a trail byte.
    if (b < 0x80 && pendingBytes_.isEmpty()) {
        emitChar(b);
        return;
    }
    prepareRun(Script::Latin);
    if (!pendingBytes_.isEmpty() && pendingCodePage_ != codePage)
        flushBytes();
    pendingCodePage_ = codePage;
    pendingBytes_.append(char(b));
    ++produced_;
    leadOpen_ = !leadOpen_ && cachedLeads_ && cachedLeads_[b];
}

void Reader::emitChar(char16_t c)
{
    const State& s = top();
    if (s.dest != Dest::Text || s.chr.hidden)
        return;
    prepareRun(scriptOf(c));
    if (!pendingBytes_.isEmpty())
        flushBytes();
    run_.append(QChar(c));
    ++produced_;
}

void Reader::emitUnicode(int value)
{
    // \u is a signed 16-bit number; some writers give it unsigned.
    if (value < -32768 || value > 65535)
        return;
    if (value < 0)
        value += 65536;
    if (value == 0 || (value < 0x20 && value != '\t'))
        return;
    emitChar(char16_t(value));
}

// Starts a new run when the character properties changed since the current
// one began, or when the character's script takes the other typeface set.
void Reader::prepareRun(Script script)
{
    const CharProps& chr = top().chr;
    if (!runOpen_ || !(chr == runProps_)) {
        flushRun();
        runProps_ = chr;
        runOpen_ = true;
        runSplits_ = assocDiffers(chr) || (options_.italicFace && (chr.italic || chr.assocItalic > 0));
        runScript_ = chr.rtl ? Script::Complex : Script::Latin;
    }
    if (runSplits_ && script != Script::Neutral && script != runScript_) {
        flushRun();
        runOpen_ = true;
        runScript_ = script;
    }
    if (pendingCells_ > 0) {
        // Text still waiting to be decoded belongs to the cell before.
        if (!pendingBytes_.isEmpty())
            flushBytes();
        run_.append(QString(pendingCells_, u'\t'));
        pendingCells_ = 0;
    }
}

void Reader::flushBytes()
{
    run_.append(CodePage::decode(pendingBytes_, pendingCodePage_));
    pendingBytes_.clear();
    leadOpen_ = false;
}

void Reader::flushRun()
{
    if (!pendingBytes_.isEmpty())
        flushBytes();
    if (run_.isEmpty())
        return;
    // Unpaired surrogates (broken \u pairs) would corrupt the text.
    for (qsizetype i = 0; i < run_.size(); ++i) {
        const QChar c = run_.at(i);
        if (c.isHighSurrogate() && i + 1 < run_.size() && run_.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            run_[i] = QChar::ReplacementCharacter;
    }
    cursor_.insertText(run_, formatFor(runProps_, runScript_ == Script::Complex, run_));
    run_.clear();
}

bool Reader::assocDiffers(const CharProps& chr) const
{
    const int font = chr.font < 0 ? defaultFont_ : chr.font;
    return (chr.assocFont >= 0 && chr.assocFont != font) || (chr.assocSize > 0 && chr.assocSize != chr.size)
        || (chr.assocBold >= 0 && bool(chr.assocBold) != chr.bold)
        || (chr.assocItalic >= 0 && bool(chr.assocItalic) != chr.italic);
}

QTextCharFormat Reader::formatFor(const CharProps& chr, bool complex, QStringView text)
{
    QTextCharFormat f;
    int font = chr.font;
    int size = chr.size;
    bool bold = chr.bold;
    bool italic = chr.italic;
    if (complex) {
        if (chr.assocFont >= 0)
            font = chr.assocFont;
        if (chr.assocSize > 0)
            size = chr.assocSize;
        if (chr.assocBold >= 0)
            bold = chr.assocBold;
        if (chr.assocItalic >= 0)
            italic = chr.assocItalic;
    }
    const auto it = fonts_.find(font < 0 ? defaultFont_ : font);
    const bool named = it != fonts_.end() && !it->second.family.isEmpty();
    if (named)
        f.setFontFamilies(QStringList{it->second.family});
    if (italic && options_.italicFace) {
        const QString family = named ? it->second.family : cursor_.document()->defaultFont().family();
        const QString face = options_.italicFace(family, bold, text);
        if (!face.isEmpty())
            f.setFontStyleName(face);
    }
    if (size > 0) // half points to pixels at 96 pixels per inch, as Windows rounds
        f.setProperty(QTextFormat::FontPixelSize, std::max(1, int(std::lround(size * 96.0 / 144.0))));
    if (bold)
        f.setFontWeight(QFont::Bold);
    if (italic)
        f.setFontItalic(true);
    if (chr.underline)
        f.setFontUnderline(true);
    if (chr.strike)
        f.setFontStrikeOut(true);
    if (chr.vertical)
        f.setVerticalAlignment(chr.vertical == 1 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignSubScript);
    if (chr.fore > 0 && chr.fore < int(colours_.size()) && colours_[chr.fore].isValid())
        f.setForeground(colours_[chr.fore]);
    if (chr.back > 0 && chr.back < int(colours_.size()) && colours_[chr.back].isValid())
        f.setBackground(colours_[chr.back]);
    return f;
}

// A field shows its result. One without a result, or with an empty one,
// shows the character its instruction names if that is SYMBOL.
void Reader::finishField()
{
    const State& s = top();
    if (s.field < 0 || s.field >= int(fields_.size()))
        return;
    const Field field = std::move(fields_[s.field]);
    fields_.resize(s.field);
    if (produced_ != field.start || s.dest != Dest::Text || s.chr.hidden || field.instruction.isEmpty())
        return;
    const int codePage = codePageOf(s.chr);
    const QString instruction = CodePage::decode(field.instruction, codePage > 0 ? codePage : documentCodePage_);
    if (const std::optional<SymbolInstruction> symbol = parseSymbolInstruction(instruction))
        showSymbol(*symbol);
}

// Shows a SYMBOL field's character in the field's own formatting, its size
// and font the instruction's where it names them (the field's group ends
// right after).
void Reader::showSymbol(const SymbolInstruction& symbol)
{
    CharProps& chr = top().chr;
    int codePage = codePageOf(chr);
    const auto own = fonts_.find(chr.font < 0 ? defaultFont_ : chr.font);
    QString font = own != fonts_.end() ? own->second.name : QString();
    std::optional<int> named;
    if (!symbol.font.isEmpty()) {
        font = symbol.font;
        named = fontNamed(symbol.font);
        const auto it = named ? fonts_.find(*named) : fonts_.end();
        if (it != fonts_.end() && (it->second.charset >= 0 || it->second.codePage > 0))
            codePage = fontCodePage(it->second, true);
        else if (codePage < 0)
            codePage = documentCodePage(true);
    }
    bool fromSymbolFont = false;
    const QString text = symbolText(symbol, font, codePage, &fromSymbolFont);
    if (text.isEmpty())
        return;
    // A character a symbol font's table gave shows in any font; any other
    // shows in the font the instruction names.
    if (named && !fromSymbolFont)
        chr.font = *named;
    if (symbol.points > 0)
        chr.size = std::clamp(symbol.points * 2, 1, kMaxFontSize);
    for (const QChar c : text)
        if (c.unicode() >= 0x20)
            emitChar(c.unicode());
}

// The id of the font of that name: the document's own, else one made for it
// (a few at most: a document names the same few fonts again and again).
std::optional<int> Reader::fontNamed(const QString& name)
{
    const QString key = name.toLower();
    if (const auto it = fontsByName_.constFind(key); it != fontsByName_.constEnd())
        return *it;
    constexpr int kMaxFieldFonts = 16;
    if (fieldFonts_ >= kMaxFieldFonts)
        return std::nullopt;
    const int id = kFieldFontBase - fieldFonts_++;
    Font& f = fonts_[id];
    f.name = name;
    f.family = options_.fontFamily ? options_.fontFamily(name) : name;
    fontsByName_.insert(key, id);
    return id;
}

void Reader::endParagraph()
{
    flushRun();
    pendingCells_ = 0;
    applyParagraph(top().para);
    cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

void Reader::applyParagraph(const ParaProps& para)
{
    QTextBlockFormat f;
    switch (para.align) {
    // \ql and \qr name physical sides; with none the paragraph's leading side.
    case 0: f.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); break;
    case 1: f.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); break;
    case 2: f.setAlignment(Qt::AlignHCenter); break;
    case 3:
        if (options_.justify)
            f.setAlignment(Qt::AlignJustify);
        break;
    default: break;
    }
    if (para.direction)
        f.setLayoutDirection(para.direction == 1 ? Qt::RightToLeft : Qt::LeftToRight);
    if (para.left)
        f.setLeftMargin(para.left / double(kTwipsPerPixel));
    if (para.right)
        f.setRightMargin(para.right / double(kTwipsPerPixel));
    // A bullet hangs in the first line's negative indent and its text starts
    // at the paragraph's indent; the list draws the bullet there itself.
    if (para.first && !(para.list && para.first < 0))
        f.setTextIndent(para.first / double(kTwipsPerPixel));
    if (para.before)
        f.setTopMargin(para.before / double(kTwipsPerPixel));
    if (para.after)
        f.setBottomMargin(para.after / double(kTwipsPerPixel));
    if (para.tabCount) {
        QList<QTextOption::Tab> tabs;
        for (int i = 0; i < para.tabCount; ++i)
            tabs.append(QTextOption::Tab(para.tabs[i] / double(kTwipsPerPixel), QTextOption::LeftTab));
        f.setTabPositions(tabs);
    }
    cursor_.setBlockFormat(f);

    if (!para.list) {
        list_ = nullptr;
        return;
    }
    if (list_ && listKind_ == para.list) {
        list_->add(cursor_.block());
        return;
    }
    QTextListFormat lf;
    lf.setStyle(para.list == 1 ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
    lf.setIndent(0);
    list_ = cursor_.createList(lf);
    listKind_ = para.list;
}

void Reader::fontNameByte(unsigned char b)
{
    if (fontEntry_ == INT_MIN)
        return;
    if (b == ';') {
        finishFontName();
        return;
    }
    Font& f = fonts_[fontEntry_];
    if (f.rawName.size() < 256)
        f.rawName.append(char(b));
}

void Reader::finishFontName()
{
    if (fontEntry_ == INT_MIN)
        return;
    Font& f = fonts_[fontEntry_];
    if (f.rawName.isEmpty())
        return;
    // A symbol font's name is text like any other.
    int codePage = fontCodePage(f, false);
    if (codePage < 0)
        codePage = documentCodePage_;
    const QString name = CodePage::decode(f.rawName, codePage).trimmed();
    f.rawName.clear();
    if (name.isEmpty())
        return;
    f.name = name;
    f.family = options_.fontFamily ? options_.fontFamily(name) : name;
    if (!fontsByName_.contains(name.toLower()))
        fontsByName_.insert(name.toLower(), fontEntry_);
    forgetCodePages();
}

}

bool hasHeader(QByteArrayView bytes)
{
    return bytes.startsWith("{\\rtf");
}

bool read(QByteArrayView bytes, QTextDocument& document, const Options& options)
{
    bool closed = false;
    return read(bytes, document, options, &closed);
}

bool read(QByteArrayView bytes, QTextDocument& document, const Options& options, bool* closed)
{
    Outcome outcome;
    const bool rich = read(bytes, document, options, &outcome);
    *closed = outcome.closed;
    return rich;
}

bool read(QByteArrayView bytes, QTextDocument& document, const Options& options, Outcome* outcome)
{
    if (!hasHeader(bytes))
        return false;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    Reader reader(bytes, document, options);
    reader.run();
    outcome->closed = reader.closed();
    outcome->unknownCodePages = reader.unknownCodePages();
    document.setUndoRedoEnabled(undo);
    return true;
}

}
