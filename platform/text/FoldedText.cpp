#include "FoldedText.h"

#include "search_folding.h"

FoldedText::FoldedText(QStringView text)
    : originalLength_(int(text.size()))
{
    // Most units fold to one through the table; the rest (surrogates,
    // longer foldings) go the long way.
    const char16_t* table = SearchFolding::bmpFoldings();
    folded_.resize(text.size());
    origin_.resize(size_t(text.size()));
    char16_t* out = reinterpret_cast<char16_t*>(folded_.data());
    qsizetype n = 0;
    QString longer;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const char16_t folded = table[unit];
        if (folded == SearchFolding::kDropped && !QChar::isSurrogate(unit))
            continue;
        if (folded != SearchFolding::kLonger && !QChar::isSurrogate(unit)) {
            origin_[size_t(n)] = int(i);
            out[n++] = folded;
            continue;
        }
        const qsizetype start = i;
        char32_t codePoint = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(unit, text[++i].unicode());
        longer.clear();
        SearchFolding::appendFolded(longer, codePoint);
        if (n + longer.size() > folded_.size()) {
            folded_.resize(n + longer.size() + (text.size() - i));
            origin_.resize(size_t(folded_.size()));
            out = reinterpret_cast<char16_t*>(folded_.data());
        }
        for (QChar c : longer) {
            origin_[size_t(n)] = int(start);
            out[n++] = c.unicode();
        }
    }
    folded_.truncate(n);
    origin_.resize(size_t(n));
}

std::vector<FoldedText::Hit> FoldedText::findAll(QStringView word) const
{
    std::vector<Hit> hits;
    const QString needle = SearchFolding::folded(word);
    if (needle.isEmpty())
        return hits;
    const QStringView haystack(folded_);
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + needle.size())) {
        const qsizetype last = at + needle.size() - 1;
        const int start = origin_[size_t(at)];
        // The hit runs to where the next folded unit's source starts: what
        // folded to nothing after its last letter (a mark, a ZWNJ) is in it.
        int end = size_t(last + 1) < origin_.size() ? origin_[size_t(last + 1)] : originalLength_;
        end = std::max(end, origin_[size_t(last)] + 1);
        hits.push_back({start, end - start});
    }
    return hits;
}
