#pragma once

#include <QColor>
#include <QString>

// The launcher's two content files, made by the tests: the intro picture
// "dorvtarh\tarh.jpg" and the intro sound "rabana.wav".
namespace LauncherContent {

// The intro picture's one colour (as decoded, within JPEG rounding).
inline const QColor kPictureColour(40, 90, 160);

// A 709 x 472 JPEG in one colour, written by Qt's JPEG writer.
bool writeIntroPicture(const QString& contentDir);

// A RIFF WAVE file: 16-bit mono PCM at 22050 Hz, a 440 Hz tone lasting ms
// milliseconds.
bool writeIntroSound(const QString& contentDir, int ms);

// Both, the sound lasting ms.
bool writeAll(const QString& contentDir, int soundMs);

}
