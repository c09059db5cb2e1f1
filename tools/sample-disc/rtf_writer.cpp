#include "rtf_writer.h"

#include "system/codepage.h"
#include "persian_texts.h"

#include <stdexcept>

namespace {

// Font 0 carries the Persian text; font 1 the English words; font 2 the
// headings, as the word processors of the time offered them.
const char* const kHeader =
    "{\\rtf1\\ansi\\ansicpg1256\\deff0\\deflang1065\\deflangfe1065"
    "{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}{\\f1\\fswiss\\fcharset0 Arial;}"
    "{\\f2\\froman\\fcharset178 Times New Roman;}}\r\n"
    "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green64\\blue128;\\red64\\green64\\blue64;}\r\n"
    "{\\*\\generator Msftedit 5.41.15.1503;}\\viewkind4\\uc1";

}

QByteArray encode1256(const QString& text)
{
    const QByteArray bytes = CodePage::encode(text, 1256);
    if (CodePage::decode(bytes, 1256) != text)
        throw std::runtime_error("text not representable in code page 1256: " + text.toStdString());
    return bytes;
}

RtfWriter::RtfWriter()
    : out_(kHeader)
{
}

void RtfWriter::text(const QString& value)
{
    const QByteArray bytes = encode1256(PersianTexts::classicForms(value));
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == '{' || c == '}') {
            out_ += '\\';
            out_ += ch;
        } else if (c >= 0x80) {
            out_ += "\\'";
            out_ += QByteArray::number(c, 16).rightJustified(2, '0');
        } else {
            out_ += ch;
        }
    }
}

void RtfWriter::heading(const QString& value, int level)
{
    if (level <= 1)
        out_ += "\\pard\\rtlpar\\qc\\sb120\\sa240\\cf1\\b\\f2\\rtlch\\fs40 ";
    else
        out_ += "\\pard\\rtlpar\\qr\\sb240\\sa120\\cf2\\b\\f2\\rtlch\\fs30 ";
    text(value);
    out_ += "\\cf0\\b0\\f0\\fs24\\par\r\n";
}

void RtfWriter::paragraph(const std::vector<Run>& runs)
{
    out_ += "\\pard\\rtlpar\\qj\\fi284\\sa120\\cf0\\f0\\rtlch\\fs24 ";
    for (const Run& run : runs) {
        if (run.english) {
            out_ += "{\\ltrch\\f1\\lang1033\\fs22 ";
            text(run.text);
            out_ += "}";
            continue;
        }
        if (run.bold)
            out_ += "\\b ";
        if (run.italic)
            out_ += "\\i ";
        text(run.text);
        if (run.italic)
            out_ += "\\i0 ";
        if (run.bold)
            out_ += "\\b0 ";
    }
    out_ += "\\par\r\n";
}

void RtfWriter::pageBreak()
{
    out_ += "\\page\r\n";
}

QByteArray RtfWriter::finish()
{
    out_ += "\\pard\\rtlpar\\par\r\n}\r\n";
    return out_;
}
