#include "symbol_fonts.h"

#include <iterator>
#include <utility>

namespace Rtf {

namespace {

// Symbol from 0x20 to 0xFF; 0 where Unicode has nothing (the radical
// extender 0x60, the Apple logo 0xF0 and the unused codes). The brace and
// bracket pieces have had their own characters since Unicode 3.2.
constexpr char16_t kSymbol[] = {
    // 0x20
    u' ', u'!', u'\u2200', u'#', u'\u2203', u'%', u'&', u'\u220B', u'(', u')', u'\u2217', u'+', u',', u'\u2212', u'.', u'/',
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    // 0x40
    u'\u2245', u'\u0391', u'\u0392', u'\u03A7', u'\u0394', u'\u0395', u'\u03A6', u'\u0393',
    u'\u0397', u'\u0399', u'\u03D1', u'\u039A', u'\u039B', u'\u039C', u'\u039D', u'\u039F',
    u'\u03A0', u'\u0398', u'\u03A1', u'\u03A3', u'\u03A4', u'\u03A5', u'\u03C2', u'\u03A9',
    u'\u039E', u'\u03A8', u'\u0396', u'[', u'\u2234', u']', u'\u22A5', u'_',
    // 0x60
    0, u'\u03B1', u'\u03B2', u'\u03C7', u'\u03B4', u'\u03B5', u'\u03C6', u'\u03B3',
    u'\u03B7', u'\u03B9', u'\u03D5', u'\u03BA', u'\u03BB', u'\u03BC', u'\u03BD', u'\u03BF',
    u'\u03C0', u'\u03B8', u'\u03C1', u'\u03C3', u'\u03C4', u'\u03C5', u'\u03D6', u'\u03C9',
    u'\u03BE', u'\u03C8', u'\u03B6', u'{', u'|', u'}', u'\u223C', 0,
    // 0x80: unused
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    u'\u20AC', u'\u03D2', u'\u2032', u'\u2264', u'\u2044', u'\u221E', u'\u0192', u'\u2663',
    u'\u2666', u'\u2665', u'\u2660', u'\u2194', u'\u2190', u'\u2191', u'\u2192', u'\u2193',
    u'\u00B0', u'\u00B1', u'\u2033', u'\u2265', u'\u00D7', u'\u221D', u'\u2202', u'\u2022',
    u'\u00F7', u'\u2260', u'\u2261', u'\u2248', u'\u2026', u'\u23D0', u'\u23AF', u'\u21B5',
    // 0xC0
    u'\u2135', u'\u2111', u'\u211C', u'\u2118', u'\u2297', u'\u2295', u'\u2205', u'\u2229',
    u'\u222A', u'\u2283', u'\u2287', u'\u2284', u'\u2282', u'\u2286', u'\u2208', u'\u2209',
    u'\u2220', u'\u2207', u'\u00AE', u'\u00A9', u'\u2122', u'\u220F', u'\u221A', u'\u22C5',
    u'\u00AC', u'\u2227', u'\u2228', u'\u21D4', u'\u21D0', u'\u21D1', u'\u21D2', u'\u21D3',
    // 0xE0
    u'\u25CA', u'\u2329', u'\u00AE', u'\u00A9', u'\u2122', u'\u2211', u'\u239B', u'\u239C',
    u'\u239D', u'\u23A1', u'\u23A2', u'\u23A3', u'\u23A7', u'\u23A8', u'\u23A9', u'\u23AA',
    0, u'\u232A', u'\u222B', u'\u2320', u'\u23AE', u'\u2321', u'\u239E', u'\u239F',
    u'\u23A0', u'\u23A4', u'\u23A5', u'\u23A6', u'\u23AB', u'\u23AC', u'\u23AD', 0,
};
static_assert(std::size(kSymbol) == 0x100 - 0x20);

// The Wingdings codes documents use most (bullets, boxes, marks, hands,
// faces, signs, numbers), each with the character Unicode gave it; codes not
// listed keep their glyph number.
constexpr std::pair<unsigned char, char32_t> kWingdings[] = {
    {0x20, U' '},
    {0x21, U'\U0001F589'}, {0x22, U'\u2702'}, {0x23, U'\u2701'}, {0x24, U'\U0001F453'},
    {0x25, U'\U0001F56D'}, {0x26, U'\U0001F56E'}, {0x27, U'\U0001F56F'}, {0x28, U'\U0001F57F'},
    {0x29, U'\u2706'}, {0x2A, U'\U0001F582'}, {0x2B, U'\U0001F583'}, {0x2C, U'\U0001F4EA'},
    {0x2D, U'\U0001F4EB'}, {0x2E, U'\U0001F4EC'}, {0x2F, U'\U0001F4ED'},
    {0x30, U'\U0001F5C0'}, {0x31, U'\U0001F5C1'}, {0x36, U'\u231B'}, {0x37, U'\u2328'},
    {0x3E, U'\u2707'}, {0x3F, U'\u270D'},
    {0x41, U'\u270C'}, {0x42, U'\U0001F44C'}, {0x43, U'\U0001F44D'}, {0x44, U'\U0001F44E'},
    {0x45, U'\u261C'}, {0x46, U'\u261E'}, {0x47, U'\u261D'}, {0x48, U'\u261F'},
    {0x49, U'\U0001F590'}, {0x4A, U'\u263A'}, {0x4B, U'\U0001F610'}, {0x4C, U'\u2639'},
    {0x4D, U'\U0001F4A3'}, {0x4E, U'\u2620'}, {0x4F, U'\U0001F3F3'}, {0x50, U'\U0001F3F1'},
    {0x51, U'\u2708'}, {0x52, U'\u263C'}, {0x53, U'\U0001F4A7'}, {0x54, U'\u2744'},
    {0x55, U'\U0001F546'}, {0x56, U'\u271E'}, {0x57, U'\U0001F548'}, {0x58, U'\u2720'},
    {0x59, U'\u2721'}, {0x5A, U'\u262A'}, {0x5B, U'\u262F'}, {0x5C, U'\u0950'},
    {0x5D, U'\u2638'},
    // The twelve signs of the zodiac, Aries to Pisces.
    {0x5E, U'\u2648'}, {0x5F, U'\u2649'}, {0x60, U'\u264A'}, {0x61, U'\u264B'},
    {0x62, U'\u264C'}, {0x63, U'\u264D'}, {0x64, U'\u264E'}, {0x65, U'\u264F'},
    {0x66, U'\u2650'}, {0x67, U'\u2651'}, {0x68, U'\u2652'}, {0x69, U'\u2653'},
    {0x6C, U'\u25CF'}, {0x6E, U'\u25A0'}, {0x6F, U'\u25A1'}, {0x71, U'\u2751'},
    {0x72, U'\u2752'}, {0x75, U'\u25C6'}, {0x76, U'\u2756'}, {0x77, U'\u2B25'},
    {0x78, U'\u2327'}, {0x7A, U'\u2318'},
    // Circled numbers: 0 to 10 white, 0 to 10 black.
    {0x80, U'\u24EA'}, {0x81, U'\u2460'}, {0x82, U'\u2461'}, {0x83, U'\u2462'},
    {0x84, U'\u2463'}, {0x85, U'\u2464'}, {0x86, U'\u2465'}, {0x87, U'\u2466'},
    {0x88, U'\u2467'}, {0x89, U'\u2468'}, {0x8A, U'\u2469'}, {0x8B, U'\u24FF'},
    {0x8C, U'\u2776'}, {0x8D, U'\u2777'}, {0x8E, U'\u2778'}, {0x8F, U'\u2779'},
    {0x90, U'\u277A'}, {0x91, U'\u277B'}, {0x92, U'\u277C'}, {0x93, U'\u277D'},
    {0x94, U'\u277E'}, {0x95, U'\u277F'},
    {0x9E, U'\u00B7'}, {0x9F, U'\u2022'}, {0xA7, U'\u25AA'}, {0xA8, U'\u25FB'},
    {0xAB, U'\u2605'}, {0xD8, U'\u27A2'},
    {0xFB, U'\U0001F5F6'}, {0xFC, U'\u2714'}, {0xFD, U'\U0001F5F7'}, {0xFE, U'\U0001F5F9'},
    {0xFF, U'\u229E'},
};

bool named(QStringView font, QStringView name)
{
    return font.trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

}

bool isSymbolFont(QStringView font)
{
    return named(font, u"Symbol") || named(font, u"Wingdings");
}

char32_t symbolFontCharacter(QStringView font, unsigned char code)
{
    if (named(font, u"Symbol"))
        return code >= 0x20 ? kSymbol[code - 0x20] : 0;
    if (named(font, u"Wingdings")) {
        for (const auto& [wingding, character] : kWingdings)
            if (wingding == code)
                return character;
    }
    return 0;
}

}
