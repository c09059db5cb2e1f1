#pragma once

#include <QString>

class QTextDocument;

// The document's text in the corpus's convention: every paragraph ends with
// LF (an empty last paragraph adds nothing), \line stays U+2028.
QString documentText(const QTextDocument& document);
