#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// How a text is cut for reading aloud: into sentences, and a sentence into
// runs of one script, each spoken with a voice of its language.
namespace Sentences {

// A piece of a text: where it starts and how many UTF-16 units it holds.
struct Span {
    int start = 0;
    int length = 0;
    int end() const { return start + length; }
    friend bool operator==(const Span&, const Span&) = default;
};

// The sentences of text from position from on. A sentence ends after a run of
// sentence punctuation (. ! ? and the Arabic question mark U+061F, with the
// quotes and brackets that close on it) followed by white space or the end,
// and at every line or paragraph end. Leading and trailing white space is
// left out of each span; a piece without a letter or digit is no sentence.
// The punctuation is matched by hand rather than with QTextBoundaryFinder's
// sentence breaks: those do not end a sentence at U+061F, and do end one
// after abbreviations such as "e.g." only by chance of the following case.
QList<Span> sentencesFrom(QStringView text, int from = 0);
// The first of those sentences: what sentencesFrom(text, from) lists first,
// found without looking further; an empty span at the text's end when none.
Span nextSentence(QStringView text, int from);

enum class Script { Persian, Latin };

// A run of one script inside a sentence.
struct Run {
    Span span;
    Script script = Script::Persian;
    friend bool operator==(const Run&, const Run&) = default;
};

// The runs of sentence (positions relative to it): a letter of the Latin
// script starts or continues a Latin run, any other letter (Arabic script)
// a Persian one; digits, spaces and punctuation belong to the run they stand
// in, and before the first letter to the first run. A sentence without any
// letter is one run of defaultScript.
QList<Run> scriptRuns(QStringView sentence, Script defaultScript = Script::Persian);

}
