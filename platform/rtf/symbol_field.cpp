#include "symbol_field.h"

#include "symbol_fonts.h"
#include "system/codepage.h"

#include <QList>

#include <algorithm>

namespace Rtf {

namespace {

// Words and "quoted words", as a field instruction separates them.
QList<QStringView> tokens(QStringView text)
{
    QList<QStringView> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i].isSpace())
            ++i;
        if (i == n)
            break;
        qsizetype start = i;
        if (text[i] == u'"') {
            start = ++i;
            while (i < n && text[i] != u'"')
                ++i;
            out.append(text.sliced(start, i - start));
            if (i < n)
                ++i;
            continue;
        }
        while (i < n && !text[i].isSpace() && text[i] != u'"')
            ++i;
        out.append(text.sliced(start, i - start));
    }
    return out;
}

std::optional<std::uint32_t> number(QStringView word)
{
    bool ok = false;
    const bool hex = word.startsWith(u"0x", Qt::CaseInsensitive);
    const qulonglong value = hex ? word.sliced(2).toULongLong(&ok, 16) : word.toULongLong(&ok, 10);
    if (!ok || value > 0x10FFFF)
        return std::nullopt;
    return std::uint32_t(value);
}

QString fromCodePoint(std::uint32_t code)
{
    if (code < 0x20 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {};
    const char32_t c = code;
    return QString::fromUcs4(&c, 1);
}

}

std::optional<SymbolInstruction> parseSymbolInstruction(QStringView instruction)
{
    const QList<QStringView> words = tokens(instruction);
    if (words.size() < 2 || words[0].compare(u"SYMBOL", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const std::optional<std::uint32_t> code = number(words[1]);
    if (!code)
        return std::nullopt;
    SymbolInstruction symbol;
    symbol.code = *code;
    for (qsizetype i = 2; i < words.size(); ++i) {
        const QStringView w = words[i];
        if (w.size() != 2 || w[0] != u'\\')
            continue;
        const char16_t option = w[1].toLower().unicode();
        const bool hasArgument = i + 1 < words.size();
        if (option == u'f' && hasArgument)
            symbol.font = words[++i].trimmed().toString();
        else if (option == u's' && hasArgument)
            symbol.points = std::clamp(words[++i].toString().section(u'.', 0, 0).toInt(), 0, 1638);
        else if (option == u'j')
            symbol.coding = SymbolInstruction::Coding::ShiftJis;
        else if (option == u'u')
            symbol.coding = SymbolInstruction::Coding::Unicode;
        else if (option == u'a')
            symbol.coding = SymbolInstruction::Coding::Ansi;
    }
    return symbol;
}

QString symbolText(const SymbolInstruction& symbol, QStringView font, int codePage, bool* fromSymbolFont)
{
    *fromSymbolFont = false;
    std::uint32_t code = symbol.code;
    switch (symbol.coding) {
    case SymbolInstruction::Coding::Unicode:
        return fromCodePoint(code);
    case SymbolInstruction::Coding::ShiftJis: {
        if (code < 0x20 || code > 0xFFFF)
            return {};
        const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
        return code > 0xFF ? CodePage::decode(QByteArrayView(bytes, 2), 932) : CodePage::decode(QByteArrayView(bytes + 1, 1), 932);
    }
    case SymbolInstruction::Coding::Ansi:
        break;
    }
    const bool symbolFont = isSymbolFont(font) || codePage < 0;
    // Word also writes a symbol font's glyphs as U+F020 to U+F0FF.
    if (symbolFont && code >= 0xF020 && code <= 0xF0FF)
        code &= 0xFF;
    if (code < 0x20)
        return {};
    if (symbolFont && code <= 0xFF) {
        if (const char32_t c = symbolFontCharacter(font, static_cast<unsigned char>(code))) {
            *fromSymbolFont = true;
            return QString::fromUcs4(&c, 1);
        }
        // The glyph number, as the reader keeps symbol-charset text.
        return QString(QChar(char16_t(0xF000 + code)));
    }
    if (code <= 0xFF) {
        const char byte = char(code);
        return CodePage::decode(QByteArrayView(&byte, 1), codePage);
    }
    // A lead and a trail byte of a double-byte code page, else a character.
    const bool* leads = codePage > 0 ? CodePage::leadBytes(codePage) : nullptr;
    if (leads && code <= 0xFFFF && leads[code >> 8]) {
        const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
        return CodePage::decode(QByteArrayView(bytes, 2), codePage);
    }
    return fromCodePoint(code);
}

}
