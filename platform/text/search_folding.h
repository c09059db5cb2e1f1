#pragma once

#include <QString>
#include <QStringView>

// The folding that makes a typed word find the same word however the text
// writes it. Applied alike to the text and to what is looked for:
// - compatibility forms (presentation forms, ligatures) to their letters, and
//   letters with hamza, madda or another mark to their base (أ إ آ to ا, ؤ to
//   و, ئ to ی, ۀ to ه);
// - marks (the short vowels and tashkil U+064B..U+065F, the superscript alef
//   U+0670) and format characters (ZWNJ, ZWJ, the direction marks) dropped;
// - decimal digits of every script (Persian, Arabic-Indic) to ASCII digits;
// - case folded;
// - and, beyond what the character data says: the yeh forms ي ى ی as one,
//   kaf ك ک as one, heh ه ە as one, alef wasla ٱ as ا, tatweel dropped.
namespace SearchFolding {

// Appends the folding of the code point to out: none, one or a few UTF-16 units.
void appendFolded(QString& out, char32_t codePoint);

// The folding of a whole text.
QString folded(QStringView text);

// The folding of a unit of the Basic Multilingual Plane other than a
// surrogate, looked up in a table made once: the folded unit, or kDropped, or
// kLonger for a folding of several units (appendFolded gives it).
constexpr char16_t kDropped = 0xFFFF;
constexpr char16_t kLonger = 0xFFFE;
const char16_t* bmpFoldings();

}
