// Find's folding, one row per folding, each both ways: the word typed one way
// finds the text written the other, and the hit covers the text's own units.
#include "text/FoldedText.h"
#include "text/search_folding.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* folding;
    const char16_t* written;  // as the text has it
    const char16_t* typed;    // as the user types it
};

// The words stand between other words, so a hit must be found inside a text
// and mapped back to exactly the written form.
const Row kRows[] = {
    {"Arabic yeh and Persian yeh", u"علي", u"علی"},
    {"alef maksura and Persian yeh", u"موسى", u"موسی"},
    {"Arabic yeh and alef maksura", u"مصطفي", u"مصطفى"},
    {"Arabic kaf and Persian kaf", u"كتاب", u"کتاب"},
    {"heh and ae", u"خانە", u"خانه"},
    {"heh with hamza above as heh and a mark", u"خانۀ", u"خانه"},
    {"heh and heh with a separate hamza above", u"خانهٔ", u"خانه"},
    {"alef with hamza above", u"أمير", u"امیر"},
    {"alef with hamza below", u"إسلام", u"اسلام"},
    {"alef with madda", u"آب", u"اب"},
    {"alef wasla", u"ٱلله", u"الله"},
    {"waw with hamza", u"مؤمن", u"مومن"},
    {"yeh with hamza", u"مسئله", u"مسیله"},
    {"fatha, kasra, damma ignored", u"بَرِدُ", u"برد"},
    {"tanwin ignored", u"كتاباً", u"کتابا"},
    {"shadda and sukun ignored", u"محمّدْ", u"محمد"},
    {"the last of the tashkil block, U+065F, ignored", u"بٟد", u"بد"},
    {"superscript alef ignored", u"رحمٰن", u"رحمن"},
    {"tatweel ignored", u"كـــتاب", u"کتاب"},
    {"ZWNJ ignored", u"می\u200Cخواند", u"میخواند"},
    {"ZWJ ignored", u"ب\u200Dا", u"با"},
    {"direction marks ignored", u"سال\u200F۱۴۰۲", u"سال1402"},
    {"Persian digits as ASCII", u"۱۲۳۴۵۶۷۸۹۰", u"1234567890"},
    {"Arabic-Indic digits as ASCII", u"١٢٣٤٥٦٧٨٩٠", u"1234567890"},
    {"Persian and Arabic-Indic digits alike", u"٤٥٦", u"۴۵۶"},
    {"Latin case", u"Windows", u"wINDOWS"},
    {"Latin case beyond ASCII", u"ÉCOLE", u"école"},
    {"a presentation form as its letters", u"\uFEFB", u"لا"},
};

class Folding : public ::testing::TestWithParam<Row> {};

TEST_P(Folding, FindsTheWordWrittenEitherWay)
{
    const Row& row = GetParam();
    const QString written = QString::fromUtf16(row.written);
    const QString typed = QString::fromUtf16(row.typed);
    EXPECT_EQ(SearchFolding::folded(written), SearchFolding::folded(typed));

    const QString before = QStringLiteral("در این متن ");
    const QString text = before + written + QStringLiteral(" آمده است و ") + written;
    const FoldedText folded(text);
    const std::vector<FoldedText::Hit> expected{
        {int(before.size()), int(written.size())},
        {int(text.size() - written.size()), int(written.size())},
    };
    EXPECT_EQ(folded.findAll(typed), expected);
    // And the other way: the written form looked for in a typed text.
    const FoldedText typedText(before + typed);
    EXPECT_EQ(typedText.findAll(written), (std::vector<FoldedText::Hit>{{int(before.size()), int(typed.size())}}));
}

INSTANTIATE_TEST_SUITE_P(EveryFolding, Folding, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return "row" + std::to_string(info.index); });

// What folding keeps apart: letters that only look alike, and the letters
// the yeh and kaf folding must not swallow.
TEST(Folding, KeepsDifferentLettersApart)
{
    const std::pair<const char16_t*, const char16_t*> apart[] = {
        {u"ب", u"پ"}, {u"ک", u"گ"}, {u"ه", u"ة"}, {u"ی", u"ن"}, {u"ز", u"ژ"}, {u"1", u"2"}, {u"a", u"b"},
    };
    for (const auto& [a, b] : apart)
        EXPECT_NE(SearchFolding::folded(QString::fromUtf16(a)), SearchFolding::folded(QString::fromUtf16(b)))
            << QString::fromUtf16(a).toStdString();
}

TEST(Folding, HitsDoNotOverlapAndMarksAloneFindNothing)
{
    const FoldedText text(QStringLiteral("ااا بَ"));
    EXPECT_EQ(text.findAll(QStringLiteral("اا")), (std::vector<FoldedText::Hit>{{0, 2}}));
    EXPECT_TRUE(text.findAll(QStringLiteral("\u064E\u200C")).empty());
    EXPECT_TRUE(text.findAll(QString()).empty());
    // A mark after the last letter belongs to the hit; one before the first does not start it.
    EXPECT_EQ(text.findAll(QStringLiteral("ب")), (std::vector<FoldedText::Hit>{{4, 2}}));
}

TEST(Folding, CharactersBeyondTheBasicPlaneKeepTheirPlace)
{
    // A mathematical bold A (two units) folds to a, and the hit after it
    // still maps back to the right place.
    const QString text = QString::fromUcs4(U"\U0001D400 کتاب");
    const FoldedText folded(text);
    EXPECT_EQ(folded.findAll(QStringLiteral("a")), (std::vector<FoldedText::Hit>{{0, 2}}));
    EXPECT_EQ(folded.findAll(QStringLiteral("كتاب")), (std::vector<FoldedText::Hit>{{3, 4}}));
}

}
