#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Single-byte Windows code pages (1250-1258, 874) to and from Unicode, through
// glibc iconv. Every byte decodes: a byte the code page leaves undefined
// becomes the character of the same value, as Windows maps it.
namespace CodePage {

QString decode(QByteArrayView bytes, int codePage);

// The 256 characters of a single-byte code page, built once through decode(),
// for readers that decode byte by byte. nullptr for a multi-byte code page
// (932, 936, 949, 950), whose bytes must go through decode() in runs.
const char16_t* singleByteTable(int codePage);

// Characters the code page cannot hold become '?'.
QByteArray encode(const QString& text, int codePage);

// The code page of an RTF/Windows character set number (\fcharset), or 0 when
// the charset names none (the symbol charset, or an unknown one).
int forCharset(int charset);

}
