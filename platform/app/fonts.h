#pragma once

#include <QString>
#include <QStringView>

// The Windows fonts the programs and their documents name (Tahoma, "MS Sans
// Serif", Arial, ...) are not on Linux. They are replaced by one Debian font
// that covers Persian completely, chosen for metrics close to Tahoma's: at
// 11 pixels DejaVu Sans has Tahoma's 13-pixel line, where Noto Sans Arabic UI
// takes 15 and Noto Sans Arabic 23, too tall for a fixed 800 x 600 layout.

// The family that stands in for a missing Windows font.
QString substituteFontFamily();

// Maps Tahoma and "MS Sans Serif" to the substitute for every QFont of the
// program. Call once, after the QApplication exists.
void installFontSubstitutes();

// The family to show for a family a document names: itself when installed,
// else the substitute.
QString displayFontFamily(const QString& family);

// The face of family that draws text in italic when the family's italic face
// lacks the text's letters: DejaVu Sans Oblique has no Arabic script, and
// italic Persian would otherwise come from another family with a far taller
// line. The answer is the style name (QFont::setStyleName) of the family's
// upright face of the same weight; Qt slants a face that is not italic
// itself when italic is asked for, on the upright face's line. Empty when
// the italic face has every letter of text, or the upright face lacks some.
QString slantedFaceFor(const QString& family, bool bold, QStringView text);
