#include "search_folding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>
#include <unordered_map>

namespace {

// What ICU's character data leaves apart, which a Persian reader takes as one.
char32_t persianLetter(char32_t c)
{
    switch (c) {
    case 0x064A: // ARABIC LETTER YEH
    case 0x0649: // ARABIC LETTER ALEF MAKSURA
        return 0x06CC; // ARABIC LETTER FARSI YEH
    case 0x0643: // ARABIC LETTER KAF
        return 0x06A9; // ARABIC LETTER KEHEH
    case 0x06D5: // ARABIC LETTER AE (the base of heh with yeh above)
        return 0x0647; // ARABIC LETTER HEH
    case 0x0671: // ARABIC LETTER ALEF WASLA
        return 0x0627; // ARABIC LETTER ALEF
    default:
        return c;
    }
}

bool dropped(char32_t c)
{
    if (c == 0x0640) // ARABIC TATWEEL, a letter modifier to the data
        return true;
    switch (u_charType(UChar32(c))) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_FORMAT_CHAR:
        return true;
    default:
        return false;
    }
}

// One code point after decomposition: dropped, a digit, or case folded.
void appendBase(QString& out, char32_t c)
{
    if (dropped(c))
        return;
    if (u_charType(UChar32(c)) == U_DECIMAL_DIGIT_NUMBER) {
        out += QChar(u'0' + u_charDigitValue(UChar32(c)));
        return;
    }
    const char32_t folded = persianLetter(char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT)));
    if (QChar::requiresSurrogates(folded)) {
        out += QChar(QChar::highSurrogate(folded));
        out += QChar(QChar::lowSurrogate(folded));
    } else {
        out += QChar(char16_t(folded));
    }
}

void appendFoldedByIcu(QString& out, char32_t c)
{
    UErrorCode status = U_ZERO_ERROR;
    static const icu::Normalizer2* const nfkd = icu::Normalizer2::getNFKDInstance(status);
    icu::UnicodeString decomposition;
    if (nfkd && nfkd->getDecomposition(UChar32(c), decomposition)) {
        for (int32_t i = 0; i < decomposition.length(); i = decomposition.moveIndex32(i, 1))
            appendBase(out, char32_t(decomposition.char32At(i)));
        return;
    }
    appendBase(out, c);
}

// The folding of every code unit of the Basic Multilingual Plane, worked out
// once: a unit, none, or a longer folding kept aside (Hangul syllables,
// ligatures, presentation forms of two letters).
class BmpTable {
public:
    BmpTable()
    {
        QString out;
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (QChar::isSurrogate(c)) {
                units_[c] = char16_t(c);
                continue;
            }
            // The two noncharacters stand for "dropped" and "longer" here.
            if (c == kDropped || c == kLonger) {
                units_[c] = kDropped;
                continue;
            }
            out.clear();
            appendFoldedByIcu(out, c);
            if (out.isEmpty()) {
                units_[c] = kDropped;
            } else if (out.size() == 1 && !out[0].isSurrogate() && out[0].unicode() < kLonger) {
                units_[c] = out[0].unicode();
            } else {
                units_[c] = kLonger;
                longer_.emplace(char16_t(c), out);
            }
        }
    }

    void append(QString& out, char16_t unit) const
    {
        const char16_t folded = units_[unit];
        if (folded == kDropped)
            return;
        if (folded == kLonger)
            out += longer_.at(unit);
        else
            out += QChar(folded);
    }

    const char16_t* units() const { return units_.data(); }

private:
    static constexpr char16_t kDropped = SearchFolding::kDropped;
    static constexpr char16_t kLonger = SearchFolding::kLonger;
    std::array<char16_t, 0x10000> units_{};
    std::unordered_map<char16_t, QString> longer_;
};

const BmpTable& bmpTable()
{
    static const auto table = std::make_unique<BmpTable>();
    return *table;
}

}

namespace SearchFolding {

void appendFolded(QString& out, char32_t codePoint)
{
    if (codePoint < 0x10000 && !QChar::isSurrogate(codePoint))
        bmpTable().append(out, char16_t(codePoint));
    else
        appendFoldedByIcu(out, codePoint);
}

const char16_t* bmpFoldings()
{
    return bmpTable().units();
}

QString folded(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            appendFolded(out, QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            appendFolded(out, c.unicode());
        }
    }
    return out;
}

}
