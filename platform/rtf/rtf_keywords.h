#pragma once

#include <cstdint>
#include <string_view>

// The control words the RTF reader acts on. Every other word is ignored (and
// its group skipped when it follows "\*").
namespace Rtf {

enum class Kw : std::uint8_t {
    // Destinations.
    SkipDest,      // a group that holds no body text: tables, pictures, info, ...
    FontTable,
    ColorTable,
    Pn,            // old-style bullets and numbering
    Ud,            // the Unicode half of \upr
    Field,
    FieldInstruction,
    // Document.
    Ansi,          // value: code page
    AnsiCpg,
    Deff,
    // Font table.
    FontCharset,
    FontCodePage,
    // Colour table.
    Red,
    Green,
    Blue,
    // Character formatting.
    Plain,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    ForeColor,
    BackColor,
    RtlChars,
    LtrChars,
    Super,
    Sub,
    NoSuperSub,
    Hidden,
    AssocFont,
    AssocFontSize,
    AssocBold,
    AssocItalic,
    // Paragraph formatting.
    Pard,
    Align,         // value: 0 left, 1 right, 2 centre, 3 justified
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    RtlPar,
    LtrPar,
    TabStop,
    PnBullet,
    PnNumber,
    // Breaks and characters.
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Char,          // value: the character
    Unicode,
    UnicodeSkip,
    Bin,
};

struct Keyword {
    Kw kw;
    int value;
};

// nullptr for a word the reader does not act on.
const Keyword* findKeyword(std::string_view word);

}
