#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows code pages to and from Unicode, through glibc iconv (single-byte
// ones mostly through a byte table built from it once). One table names
// every code page by the name iconv knows it by.
// Every byte decodes: a byte the code page leaves undefined becomes the
// character of the same value, as Windows maps it.
namespace CodePage {

// A code page that isKnown() denies decodes byte by byte as Latin-1: readers
// ask first and fall back to a code page they know.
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
// multi-byte code page (932, 936, 949, 950, ...), or 1255 and 1258, whose
// letters combine with the mark that follows.
const char16_t* singleByteTable(int codePage);

// The name iconv knows a Windows code page by ("CP1256", "MACINTOSH" for
// 10000), or nullptr for a code page the table does not hold.
const char* iconvName(int codePage);

// Whether text in the code page decodes here: the table names it and this
// machine's iconv opens that name.
bool isKnown(int codePage);

// The lead bytes of a double-byte code page as Windows defines them (256
// flags): each takes the byte after it as its trail. nullptr for a code page
// without lead bytes.
const bool* leadBytes(int codePage);

// Characters the code page cannot hold become '?'.
QByteArray encode(const QString& text, int codePage);

// The code page of an RTF/Windows character set number (\fcharset), or 0 when
// the charset names none (the symbol charset, the OEM and default sets, or an
// unknown one).
int forCharset(int charset);

}
