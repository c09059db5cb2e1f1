/*
 * Fills a bitmap from a whole file's bytes.
 */
#include "TBitmap.h"

#include "bmp_decoder.h"

void TBitmap::loadFromBytes(const QByteArray& bytes)
{
    // The decoder throws on bad data before anything is assigned, so a failed load keeps the
    // previous image.
    image_ = decodeWindowsBitmap(bytes);
}
