#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Reads the files of a generated disc through the programs' own loaders.
// Content names ("dorv\s01.jpg") resolve against the working directory, as
// they do in the programs, so the checks run with the disc as that directory.
namespace DiscChecks {

struct Picture {
    QString error; // empty when every pixel decoded
    int width = 0;
    int height = 0;
};
// Loads the picture with TPicture and decodes its pixels in full, as the
// first draw would.
Picture loadPicture(const QString& name);

// What the JPEG header says beyond the size, which our picture type keeps to
// itself; read with libjpeg.
struct JpegHeader {
    QString error;
    int components = 0;
    bool progressive = false;
};
JpegHeader readJpegHeader(const QString& name);

struct Media {
    QString error; // the device's error text; empty when the file opened
    std::int64_t ms = 0;
    bool video = false;
};
// Opens the file on a media device, notes its length, and closes it.
Media openMedia(const QString& name);

// True when text holds letters of the Arabic script.
bool hasArabicLetters(const QString& text);

}
