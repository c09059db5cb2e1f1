#pragma once

#include <QByteArray>

// A Persian book as Rich Edit saves one, of at least the given size: code page
// 1256 letters as \'xx, \u for the Persian yeh, a bold heading per section,
// an italic and a coloured run, an English run left to right.
inline QByteArray persianBook(qsizetype size)
{
    QByteArray rtf = "{\\rtf1\\fbidis\\ansi\\ansicpg1256\\deff0\\deflang1065{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}"
                     "{\\f1\\fnil\\fcharset0 Tahoma;}}\r\n{\\colortbl ;\\red192\\green0\\blue0;}\r\n\\viewkind4\\uc1";
    const QByteArray heading = "\\pard\\rtlpar\\qc\\b\\f0\\fs32 \\'dd\\'d5\\'e1 \\'c7\\'e6\\'e1\\par\r\n";
    const QByteArray paragraph =
        "\\pard\\rtlpar\\qj\\b0\\fs20 \\'c7\\u1740?\\'e4 \\'81\\'d1\\'e6\\'e4\\'cf\\'e5 \\'e4\\'e3\\'e6\\'e4\\'e5\\'9d\\'c7\\u1740? "
        "\\'98\\'e6\\'8d\\'98 \\'c8\\'d1\\'c7\\u1740? \\'c2\\'d2\\'e3\\'e6\\'cf\\'e4 \\'e4\\'e3\\'c7\\u1740?\\'d4 \\'e3\\'ca\\'e4 "
        "\\'dd\\'c7\\'d1\\'d3\\u1740? \\'c7\\'d3\\'ca. \\i \\'98\\'cc\\i0  \\'c7\\'d3\\'ca\\'a1 \\cf1 \\'d3\\'d1\\'ce\\cf0  "
        "\\lang1033\\f1\\ltrch Windows 1256\\lang1065\\f0\\rtlch  \\'c8\\'e5 \\'c8\\'d1\\'e4\\'c7\\'e3\\'e5\\'9d\\u1740?.\\par\r\n";
    while (rtf.size() < size) {
        rtf += heading;
        for (int i = 0; i < 12; ++i)
            rtf += paragraph;
    }
    rtf += "}\r\n";
    return rtf;
}
