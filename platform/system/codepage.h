#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Single-byte Windows code pages (1250-1258, 874) to and from Unicode, through
// glibc iconv (decoding mostly through a byte table built from it once).
// Every byte decodes: a byte the code page leaves undefined becomes the
// character of the same value, as Windows maps it.
namespace CodePage {

QString decode(QByteArrayView bytes, int codePage);

// Characters the code page cannot hold become '?'.
QByteArray encode(const QString& text, int codePage);

// The code page of an RTF/Windows character set number (\fcharset), or 0 when
// the charset names none (the symbol charset, or an unknown one).
int forCharset(int charset);

}
