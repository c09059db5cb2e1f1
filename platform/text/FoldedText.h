#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// A text folded once for find (search_folding.h), with the way back from
// each folded unit to the text: every hit of a folded word, as ranges of the
// original text.
class FoldedText {
public:
    struct Hit {
        int start = 0;   // in the original text
        int length = 0;  // the original units the hit covers
        friend bool operator==(const Hit&, const Hit&) = default;
    };

    FoldedText() = default;
    explicit FoldedText(QStringView text);

    // Every hit of the word, folded alike, in the text's order; hits do not
    // overlap. None for a word that folds to nothing (marks alone).
    std::vector<Hit> findAll(QStringView word) const;

    const QString& folded() const { return folded_; }
    int originalLength() const { return originalLength_; }

private:
    QString folded_;
    std::vector<int> origin_;  // for each folded unit, where its source starts
    int originalLength_ = 0;
};
