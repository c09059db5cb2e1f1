#include "FoldedText.h"

#include "search_folding.h"

FoldedText::FoldedText(QStringView text)
    : originalLength_(int(text.size()))
{
    folded_.reserve(text.size());
    origin_.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype start = i;
        const QChar c = text[i];
        char32_t codePoint = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(c, text[++i]);
        SearchFolding::appendFolded(folded_, codePoint);
        origin_.resize(size_t(folded_.size()), int(start));
    }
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
