#include "physical_keys.h"

#include <QKeyEvent>

namespace {

// evdev's codes of the main block's letter, digit and punctuation keys and of
// the keypad's, from linux/input-event-codes.h, with the US layout's key.
struct Place {
    quint32 evdev;
    Qt::Key key;
};

constexpr Place kPlaces[] = {
    {2, Qt::Key_1}, {3, Qt::Key_2}, {4, Qt::Key_3}, {5, Qt::Key_4}, {6, Qt::Key_5},
    {7, Qt::Key_6}, {8, Qt::Key_7}, {9, Qt::Key_8}, {10, Qt::Key_9}, {11, Qt::Key_0},
    {12, Qt::Key_Minus}, {13, Qt::Key_Equal},
    {16, Qt::Key_Q}, {17, Qt::Key_W}, {18, Qt::Key_E}, {19, Qt::Key_R}, {20, Qt::Key_T},
    {21, Qt::Key_Y}, {22, Qt::Key_U}, {23, Qt::Key_I}, {24, Qt::Key_O}, {25, Qt::Key_P},
    {26, Qt::Key_BracketLeft}, {27, Qt::Key_BracketRight},
    {30, Qt::Key_A}, {31, Qt::Key_S}, {32, Qt::Key_D}, {33, Qt::Key_F}, {34, Qt::Key_G},
    {35, Qt::Key_H}, {36, Qt::Key_J}, {37, Qt::Key_K}, {38, Qt::Key_L},
    {39, Qt::Key_Semicolon}, {40, Qt::Key_Apostrophe}, {41, Qt::Key_QuoteLeft}, {43, Qt::Key_Backslash},
    {44, Qt::Key_Z}, {45, Qt::Key_X}, {46, Qt::Key_C}, {47, Qt::Key_V}, {48, Qt::Key_B},
    {49, Qt::Key_N}, {50, Qt::Key_M}, {51, Qt::Key_Comma}, {52, Qt::Key_Period}, {53, Qt::Key_Slash},
    {74, Qt::Key_Minus},  // the keypad's minus
    {78, Qt::Key_Plus},   // the keypad's plus
    {82, Qt::Key_0},      // the keypad's 0 (with Num Lock)
};

// X11 and Wayland number keys by evdev's code plus 8.
constexpr quint32 kXkbOffset = 8;

}

namespace PhysicalKeys {

Qt::Key usKey(const QKeyEvent& event)
{
    // A layout that writes Latin there (Dvorak, AZERTY) keeps its own keys.
    if (event.key() >= Qt::Key_Space && event.key() <= Qt::Key_AsciiTilde)
        return Qt::Key(event.key());
    const quint32 code = event.nativeScanCode();
    if (code > kXkbOffset)
        for (const Place& place : kPlaces)
            if (place.evdev + kXkbOffset == code)
                return place.key;
    return Qt::Key(event.key());
}

bool matches(const QKeyEvent& event, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return (event.modifiers() & ~Qt::KeypadModifier) == modifiers && usKey(event) == key;
}

}
