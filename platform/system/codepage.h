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

// decode() bound to one code page, for decoding a text piece by piece (a file
// line by line) without looking the code page up for every piece.
class Decoder {
public:
    explicit Decoder(int codePage);
    QString operator()(QByteArrayView bytes) const;

private:
    int codePage_;
    const char16_t* table_; // 256 entries, or null where iconv decodes
};

// The 256 characters of a single-byte code page, for readers that decode
// byte by byte. nullptr where decode() must see the bytes in runs: a
// multi-byte code page (932, 936, 949, 950), or 1255 and 1258, whose letters
// combine with the mark that follows.
const char16_t* singleByteTable(int codePage);

// Characters the code page cannot hold become '?'.
QByteArray encode(const QString& text, int codePage);

// The code page of an RTF/Windows character set number (\fcharset), or 0 when
// the charset names none (the symbol charset, or an unknown one).
int forCharset(int charset);

}
