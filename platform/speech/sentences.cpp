#include "sentences.h"

namespace Sentences {

namespace {

bool endsSentence(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == QChar(0x061F) || c == QChar(0x2026);
}

// Closing quotes and brackets that may follow the sentence's punctuation.
bool closesSentence(QChar c)
{
    switch (c.unicode()) {
    case u'"': case u'\'': case u')': case u']': case u'}':
    case 0x00BB: case 0x00AB: case 0x201D: case 0x2019: case 0x203A:
        return true;
    default:
        return false;
    }
}

bool endsLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator
        || c == QChar(0x000B) || c == QChar(0x000C) || c == QChar(0x0085);
}

void addTrimmed(QList<Span>& out, QStringView text, int start, int end)
{
    while (start < end && text[start].isSpace())
        ++start;
    while (end > start && text[end - 1].isSpace())
        --end;
    for (int i = start; i < end; ++i) {
        if (text[i].isLetterOrNumber()) {
            out.append({start, end - start});
            return;
        }
    }
}

}

Span nextSentence(QStringView text, int from)
{
    const int n = int(text.size());
    QList<Span> found;
    int start = qBound(0, from, n);
    int i = start;
    while (i < n && found.isEmpty()) {
        const QChar c = text[i];
        if (endsLine(c)) {
            addTrimmed(found, text, start, i);
            start = ++i;
            continue;
        }
        if (endsSentence(c)) {
            int j = i + 1;
            while (j < n && (endsSentence(text[j]) || closesSentence(text[j])))
                ++j;
            if (j == n || text[j].isSpace()) {
                addTrimmed(found, text, start, j);
                start = j;
            }
            i = j;
            continue;
        }
        ++i;
    }
    if (found.isEmpty())
        addTrimmed(found, text, start, n);
    return found.isEmpty() ? Span{n, 0} : found.first();
}

QList<Span> sentencesFrom(QStringView text, int from)
{
    QList<Span> out;
    for (Span s = nextSentence(text, from); s.length > 0; s = nextSentence(text, s.end()))
        out.append(s);
    return out;
}

QList<Run> scriptRuns(QStringView sentence, Script defaultScript)
{
    QList<Run> runs;
    const int n = int(sentence.size());
    int runStart = 0;
    bool haveScript = false;
    Script current = defaultScript;
    for (int i = 0; i < n; ++i) {
        const QChar c = sentence[i];
        if (!c.isLetter())
            continue;
        const Script script = c.script() == QChar::Script_Latin ? Script::Latin : Script::Persian;
        if (!haveScript) {
            current = script;
            haveScript = true;
            continue;
        }
        if (script == current)
            continue;
        // The new run starts at the first character after the last letter of
        // the old one that is not a space, so "word (کلمه" splits before "(".
        int cut = i;
        while (cut > runStart && !sentence[cut - 1].isLetterOrNumber() && !sentence[cut - 1].isSpace())
            --cut;
        while (cut < i && sentence[cut].isSpace())
            ++cut;
        runs.append({{runStart, cut - runStart}, current});
        runStart = cut;
        current = script;
    }
    if (n > runStart || runs.isEmpty())
        runs.append({{runStart, n - runStart}, current});
    return runs;
}

}
