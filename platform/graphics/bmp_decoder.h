#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

// Decodes a Windows bitmap file (BITMAPFILEHEADER followed by a core, info,
// V2-V5 or OS/2 2.x header) into an opaque QImage::Format_RGB32 picture,
// accepting what Windows' own bitmap loading accepts:
//  - 1, 4, 8, 24 bits per pixel with any header; 16 and 32 with the info
//    headers, BI_RGB or BI_BITFIELDS (any contiguous, non-overlapping masks);
//  - RLE8 and RLE4, bottom-up only; pixels skipped by delta or early
//    end-of-line codes take palette colour 0;
//  - alpha channels are ignored, as a plain bitmap draws opaque.
// Refused with EInvalidGraphic("Bitmap image is not valid"): 2 and 64 bits
// per pixel and BI_ALPHABITFIELDS (Windows CE only), BI_JPEG and BI_PNG
// (printer formats), the OS/2 Huffman and RLE24 codings, unknown header
// sizes, a palette index outside the palette, a run or delta that leaves the
// picture, data shorter than the header says, and pictures above
// kMaxPicturePixels.
QImage decodeWindowsBitmap(QByteArrayView data);

// A bitmap file (a Qt resource too) read whole and decoded as above, without
// Qt's image reader, which loads every image format plugin on first use. A
// file that cannot be read gives a null image.
QImage readWindowsBitmap(const QString& path);
