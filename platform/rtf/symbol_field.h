#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Word's SYMBOL field, whose instruction names one character:
// SYMBOL code [\f "font"] [\s points] [\a | \j | \u] [\h].
namespace Rtf {

struct SymbolInstruction {
    enum class Coding : std::uint8_t {
        Ansi,     // a byte of the field's code page, or a symbol font's glyph number
        ShiftJis, // \j
        Unicode,  // \u
    };
    std::uint32_t code = 0;
    Coding coding = Coding::Ansi;
    QString font;   // \f; empty: the field's own font
    int points = 0; // \s; 0: the field's own size
};

// The instruction of a SYMBOL field, its code written in decimal or in
// hexadecimal ("0xB7"); nullopt for any other field, or a code that is no
// character.
std::optional<SymbolInstruction> parseSymbolInstruction(QStringView instruction);

// The text a SYMBOL field shows. font: the font that gives the code its
// meaning (the instruction's, else the field's own); codePage: the field's
// code page, -1 where its font has the symbol charset. *fromSymbolFont tells
// whether the Symbol or Wingdings table gave a character, which any font
// shows. Empty for a code that shows nothing.
QString symbolText(const SymbolInstruction& symbol, QStringView font, int codePage, bool* fromSymbolFont);

}
