#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// A list of text lines kept as one string and the spans of its lines, so a
// list of many short lines costs a few allocations rather than one per line.
// Lines are read as views into that string; removing a line drops its span.
class TextLines {
public:
    // Where one line lies in the text: [start, end).
    struct Span {
        qsizetype start;
        qsizetype end;
    };

    TextLines() = default;
    // The lines of a string list, in order (implicit: a list of lines is one).
    TextLines(const QStringList& lines);
    TextLines(std::initializer_list<QString> lines) : TextLines(QStringList(lines)) {}
    // The given text and its lines as the caller cut them; the spans lie
    // within the text, in any order, and may leave characters out.
    TextLines(QString text, QList<Span> spans);

    qsizetype size() const { return spans_.size(); }
    bool isEmpty() const { return spans_.isEmpty(); }
    QStringView at(qsizetype i) const;
    QStringView operator[](qsizetype i) const { return at(i); }
    void removeAt(qsizetype i) { spans_.removeAt(i); }
    QStringList toStringList() const;

    // A line read as "key=value": the text before its first "=" and the text
    // after it. A line without "=" has an empty key and is all value.
    static QStringView keyOf(QStringView line);
    static QStringView valueOf(QStringView line);

    friend bool operator==(const TextLines& a, const TextLines& b);
    friend bool operator==(const TextLines& a, const QStringList& b);

private:
    QString text_;
    QList<Span> spans_;
};
