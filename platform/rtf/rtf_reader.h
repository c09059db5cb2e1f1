#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <vector>

class QTextDocument;

// Reads Rich Text Format into a QTextDocument.
//
// Written for the RTF that Windows programs of the Rich Edit era save: code
// page text (\ansicpg, per-font \fcharset and \cpg, double-byte text as
// Windows pairs it), \u with its \uc fallback, character and paragraph
// formatting, right-to-left paragraphs, fields shown by their result (a
// SYMBOL field without one by its character), tables as rows of
// tab-separated cells, bullets as lists.
// Pictures, objects' data, headers, footers, footnotes and every \* group are
// left out.
//
// The reader never recurses: groups live on an explicit stack whose depth is
// capped, skipped groups are scanned flat, and every count in the input is
// clamped to what is left of it, so hostile input costs time and memory in
// proportion to its size only.
namespace Rtf {

struct Options {
    // Maps a font family the document names to the family to show (a
    // substitute for one the machine lacks). Unset: names are used as written.
    std::function<QString(const QString&)> fontFamily;
    // The face of a family to slant for an italic run whose family's own
    // italic face lacks the run's letters: (family, bold, text) -> a style
    // name of that family; empty keeps the italic face. Italic runs are cut
    // where the script changes, so each script gets its own answer. Unset:
    // italic text asks for the italic face.
    std::function<QString(const QString& family, bool bold, QStringView text)> italicFace;
    // Whether justified paragraphs (\qj) are justified. Off, they are aligned
    // to their leading side, as controls that cannot justify show them.
    bool justify = true;
};

// What a read met besides the text.
struct Outcome {
    // Whether the document's outermost group was closed; a file cut short
    // ends inside it (what came before is read all the same).
    bool closed = false;
    // Code pages the text is written in that this machine cannot decode, in
    // the order met (the first 32). Their text was read in the code page
    // that applies without them: the document's, else 1252.
    std::vector<int> unknownCodePages;
};

// True when the bytes begin with the RTF signature "{\rtf".
bool hasHeader(QByteArrayView bytes);

// Replaces the document's content with the RTF in bytes. Returns false, and
// leaves the document alone, when the bytes are not RTF (no header).
// Anything after the header is read as far as it makes sense: unknown control
// words are ignored, unbalanced braces tolerated, and a truncated file keeps
// what came before the cut. Text without a font or size of its own takes the
// document's default font.
bool read(QByteArrayView bytes, QTextDocument& document, const Options& options = {});
// The same, telling in *closed whether the document's outermost group was
// closed; a file cut short ends inside it (what came before is read all the
// same).
bool read(QByteArrayView bytes, QTextDocument& document, const Options& options, bool* closed);
// The same, telling all it met.
bool read(QByteArrayView bytes, QTextDocument& document, const Options& options, Outcome* outcome);

}
