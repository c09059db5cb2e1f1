#pragma once

#include <QString>
#include <QStringList>

// What is wrong with a Persian translation of a source text: a placeholder,
// option, path or variable name of the source lost or added; a value the
// source quotes, an option or a path set in a Persian sentence without an
// isolate (U+2068 ... U+2069), which bidirectional text would scramble; an
// isolate left open; Latin digits or Arabic-Indic ones where Persian digits
// belong; the Arabic yeh or kaf for the Persian ones; Latin punctuation after
// a Persian word. Empty when nothing is.
QStringList persianProblems(const QString& source, const QString& translation);
