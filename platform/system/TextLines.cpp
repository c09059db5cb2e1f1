#include "TextLines.h"

TextLines::TextLines(const QStringList& lines)
{
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size();
    text_.reserve(length);
    spans_.reserve(lines.size());
    for (const QString& line : lines) {
        spans_.append({text_.size(), text_.size() + line.size()});
        text_ += line;
    }
}

TextLines::TextLines(QString text, QList<Span> spans)
    : text_(std::move(text))
    , spans_(std::move(spans))
{
}

QStringView TextLines::at(qsizetype i) const
{
    const Span& span = spans_.at(i);
    return QStringView(text_).sliced(span.start, span.end - span.start);
}

QStringView TextLines::keyOf(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QStringView() : line.left(eq);
}

QStringView TextLines::valueOf(QStringView line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.sliced(eq + 1);
}

QStringList TextLines::toStringList() const
{
    QStringList lines;
    lines.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        lines.append(at(i).toString());
    return lines;
}

namespace {
template <typename Lines>
bool sameLines(const TextLines& a, const Lines& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}
}

bool operator==(const TextLines& a, const TextLines& b)
{
    return sameLines(a, b);
}

bool operator==(const TextLines& a, const QStringList& b)
{
    return sameLines(a, b);
}
