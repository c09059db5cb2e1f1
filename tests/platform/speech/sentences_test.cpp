// Cutting a text into sentences and a sentence into runs of one script.
#include "speech/sentences.h"

#include <gtest/gtest.h>

namespace {

using Sentences::Script;

QStringList pieces(const QString& text, int from = 0)
{
    QStringList out;
    for (const Sentences::Span& s : Sentences::sentencesFrom(text, from))
        out << text.mid(s.start, s.length);
    return out;
}

struct SentenceCase {
    const char* name;
    QString text;
    int from;
    QStringList expected;
};

TEST(Sentences, CutAtPunctuationAndLineEnds)
{
    const QString para = QString(QChar::ParagraphSeparator);
    const SentenceCase cases[] = {
        {"full stop and question marks", QStringLiteral("سلام دنیا. حالت خوب است؟ بله! Yes?"), 0,
         {QStringLiteral("سلام دنیا."), QStringLiteral("حالت خوب است؟"), QStringLiteral("بله!"), QStringLiteral("Yes?")}},
        {"line and paragraph ends end a sentence", QStringLiteral("عنوان کتاب\nسطر دوم") + para + QStringLiteral("سطر سوم"), 0,
         {QStringLiteral("عنوان کتاب"), QStringLiteral("سطر دوم"), QStringLiteral("سطر سوم")}},
        {"a point inside a number or a name does not", QStringLiteral("نسخه 2.5 آمد. www.example.org هم."), 0,
         {QStringLiteral("نسخه 2.5 آمد."), QStringLiteral("www.example.org هم.")}},
        {"repeated marks and closing quotes stay with the sentence", QStringLiteral("گفت «برو!» رفت... Done?!\" end"), 0,
         {QStringLiteral("گفت «برو!»"), QStringLiteral("رفت..."), QStringLiteral("Done?!\""), QStringLiteral("end")}},
        {"empty lines and bare punctuation are no sentences", QStringLiteral("\n\n  . ؟ \nیک"), 0, {QStringLiteral("یک")}},
        {"reading starts at a position", QStringLiteral("اول. دوم. سوم."), 5, {QStringLiteral("دوم."), QStringLiteral("سوم.")}},
        {"a start inside a sentence reads its rest", QStringLiteral("اول. دوم سوم."), 9, {QStringLiteral("سوم.")}},
        {"past the end nothing", QStringLiteral("اول."), 40, {}},
    };
    for (const SentenceCase& c : cases)
        EXPECT_EQ(pieces(c.text, c.from), c.expected) << c.name;
}

TEST(Sentences, NextSentenceIsTheFirstListed)
{
    const QString text = QStringLiteral("  اول. دوم؟\nسوم");
    for (int from = 0; from <= text.size(); ++from) {
        const QList<Sentences::Span> all = Sentences::sentencesFrom(text, from);
        const Sentences::Span next = Sentences::nextSentence(text, from);
        if (all.isEmpty())
            EXPECT_EQ(next.length, 0) << from;
        else
            EXPECT_EQ(next, all.first()) << from;
    }
}

struct RunCase {
    const char* name;
    QString sentence;
    QList<QPair<QString, Script>> expected;
};

TEST(Sentences, ScriptRuns)
{
    const RunCase cases[] = {
        {"Persian alone", QStringLiteral("سلام دنیا."), {{QStringLiteral("سلام دنیا."), Script::Persian}}},
        {"Latin alone", QStringLiteral("Hello world."), {{QStringLiteral("Hello world."), Script::Latin}}},
        {"Latin inside Persian", QStringLiteral("برنامه Qt Speech را بخوان."),
         {{QStringLiteral("برنامه "), Script::Persian}, {QStringLiteral("Qt Speech "), Script::Latin},
          {QStringLiteral("را بخوان."), Script::Persian}}},
        {"an opening bracket goes with what it opens", QStringLiteral("word (کلمه)"),
         {{QStringLiteral("word "), Script::Latin}, {QStringLiteral("(کلمه)"), Script::Persian}}},
        {"digits go with the run they stand in", QStringLiteral("12 کتاب and 3"),
         {{QStringLiteral("12 کتاب "), Script::Persian}, {QStringLiteral("and 3"), Script::Latin}}},
        {"no letter: one run of the default", QStringLiteral("۱۲۳"), {{QStringLiteral("۱۲۳"), Script::Persian}}},
    };
    for (const RunCase& c : cases) {
        QList<QPair<QString, Script>> got;
        int covered = 0;
        for (const Sentences::Run& r : Sentences::scriptRuns(c.sentence)) {
            EXPECT_EQ(r.span.start, covered) << c.name;
            covered = r.span.end();
            got.append({c.sentence.mid(r.span.start, r.span.length), r.script});
        }
        EXPECT_EQ(covered, c.sentence.size()) << c.name;
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

}
