#pragma once

#include <QImage>
#include <QString>

// Writers for the picture files the build compiles into the programs.

// A baseline JPEG with three components and no chroma subsampling.
void writeJpeg444(const QImage& image, const QString& path, int quality);

// A Windows bitmap with the 16-colour VGA palette, 4 bits per pixel; every
// pixel is mapped to the nearest palette colour.
void writeBmp16(const QImage& image, const QString& path);

// A Windows bitmap with a 256-colour palette, 8 bits per pixel.
void writeBmp256(const QImage& image, const QString& path);
