#pragma once

#include <QStringView>

// The characters of the two symbol fonts Word documents name most, Symbol and
// Wingdings: their codes are glyph numbers, not text in a code page.
namespace Rtf {

// The Unicode character that code shows in the font, or 0 where the font is
// neither of the two or Unicode has no such character. Font names compare
// without regard to case.
char32_t symbolFontCharacter(QStringView font, unsigned char code);

// Whether the font is one of the two.
bool isSymbolFont(QStringView font);

}
