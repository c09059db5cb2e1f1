#include "persian_text.h"

#include <QList>
#include <QRegularExpression>

namespace {

constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kRightToLeftIsolate = 0x2067;
constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopIsolate = 0x2069;

// %1 and %L1 are one argument to QString::arg, %n and %Ln one count.
const QRegularExpression kPlaceholder(QStringLiteral("%L?([1-9][0-9]?|n)"));
// What a user types or looks for as it stands: options, absolute paths and
// environment variables.
const QRegularExpression kVerbatim(QStringLiteral("(?<![\\w/.-])(--[a-z][a-z-]*|/[a-z][\\w/]*|[A-Z]+_[A-Z_]+)"));
// A value the source quotes: a path or an argument of the user's.
const QRegularExpression kQuotedPlaceholder(QStringLiteral("\"(%[1-9])"));

QStringList placeholders(const QString& text)
{
    QStringList found;
    for (const QRegularExpressionMatch& m : kPlaceholder.globalMatch(text))
        found << m.captured(1);
    found.removeDuplicates();
    found.sort();
    return found;
}

bool isPersianLetter(QChar c)
{
    return c.isLetter() && c.script() == QChar::Script_Arabic;
}

// How many isolates are open before each character; -1 at a stray pop.
QList<int> isolateDepths(const QString& text)
{
    QList<int> depths;
    int depth = 0;
    for (QChar c : text) {
        depths << depth;
        if (c == kLeftToRightIsolate || c == kRightToLeftIsolate || c == kFirstStrongIsolate)
            ++depth;
        else if (c == kPopIsolate && --depth < 0)
            return {-1};
    }
    depths << depth;
    return depths;
}

// Whether position i stands in a Persian sentence: outside every isolate,
// with Persian before it on its line. What starts a line before any Persian
// (a help text's column of options) reads left to right on its own.
bool bareInSentence(const QString& text, const QList<int>& depths, qsizetype i)
{
    if (depths[i] > 0)
        return false;
    for (qsizetype j = i - 1; j >= 0 && text[j] != u'\n'; --j) {
        if (isPersianLetter(text[j]))
            return true;
    }
    return false;
}

// The text without its placeholders and its first-strong isolates (paths,
// commands: Latin as they stand).
QString persianPart(const QString& text)
{
    QString rest = QString(text).remove(kPlaceholder);
    static const QRegularExpression isolated(QStringLiteral("\\x{2068}[^\\x{2069}]*\\x{2069}"));
    return rest.remove(isolated);
}

}

QStringList persianProblems(const QString& source, const QString& translation)
{
    QStringList problems;
    if (placeholders(source) != placeholders(translation))
        problems << QStringLiteral("placeholders %1 become %2")
                        .arg(placeholders(source).join(u','), placeholders(translation).join(u','));
    const QList<int> depths = isolateDepths(translation);
    if (depths == QList<int>{-1} || depths.last() != 0) {
        problems << QStringLiteral("an isolate is not closed, or closed twice");
        return problems;
    }
    for (const QRegularExpressionMatch& m : kVerbatim.globalMatch(source)) {
        const QString word = m.captured(1);
        qsizetype at = translation.indexOf(word);
        if (at < 0)
            problems << QStringLiteral("\"%1\" is lost").arg(word);
        for (; at >= 0; at = translation.indexOf(word, at + 1)) {
            if (bareInSentence(translation, depths, at))
                problems << QStringLiteral("\"%1\" stands in a Persian sentence without an isolate").arg(word);
        }
    }
    for (const QRegularExpressionMatch& m : kQuotedPlaceholder.globalMatch(source)) {
        const QString quoted = m.captured(1);
        static const QRegularExpression placeholder(QStringLiteral("%L?(\\d+)"));
        for (const QRegularExpressionMatch& p : placeholder.globalMatch(translation)) {
            if (u'%' + p.captured(1) == quoted && depths[p.capturedStart()] == 0)
                problems << QStringLiteral("the quoted %1 is not isolated").arg(quoted);
        }
    }
    const QString persian = persianPart(translation);
    for (qsizetype i = 0; i < persian.size(); ++i) {
        const QChar c = persian[i];
        if (c.isDigit() && c.unicode() < 0x80)
            problems << QStringLiteral("the Latin digit %1 in Persian text").arg(c);
        else if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669)
            problems << QStringLiteral("the Arabic-Indic digit U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else if (c == QChar(0x064A) || c == QChar(0x0643))
            problems << QStringLiteral("the Arabic %1 for the Persian one").arg(c == QChar(0x064A) ? u"yeh" : u"kaf");
        else if ((c == u',' || c == u';' || c == u'?') && i > 0 && isPersianLetter(persian[i - 1]))
            problems << QStringLiteral("a Latin \"%1\" after a Persian word").arg(c);
    }
    return problems;
}
