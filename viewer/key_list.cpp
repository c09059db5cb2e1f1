#include "key_list.h"

#include <QCoreApplication>

namespace {

struct Entry {
    const char* group;
    const char* keys;
    const char* meaning;
};

// The groups and meanings are translated (context KeyList); the keys are not.
constexpr Entry kTable[] = {
    {QT_TRANSLATE_NOOP("KeyList", "All pages"), "F1", QT_TRANSLATE_NOOP("KeyList", "show this list of keys; F1 or Escape closes it")},
    {QT_TRANSLATE_NOOP("KeyList", "All pages"), "Tab, Shift+Tab", QT_TRANSLATE_NOOP("KeyList", "the next or the previous control")},
    {QT_TRANSLATE_NOOP("KeyList", "All pages"), "Enter, Space", QT_TRANSLATE_NOOP("KeyList", "press the button or the item with the focus; in a list, choose the row")},
    {QT_TRANSLATE_NOOP("KeyList", "All pages"), "Escape", QT_TRANSLATE_NOOP("KeyList", "back to the menu")},
    {QT_TRANSLATE_NOOP("KeyList", "All pages"), "F11, Alt+Enter", QT_TRANSLATE_NOOP("KeyList", "full screen on or off (with --scale)")},
    {QT_TRANSLATE_NOOP("KeyList", "Menu"), "Left, Right, Up, Down", QT_TRANSLATE_NOOP("KeyList", "the next or the previous item")},
    {QT_TRANSLATE_NOOP("KeyList", "Lists and texts"), "Up, Down, Page Up, Page Down, Home, End", QT_TRANSLATE_NOOP("KeyList", "move through the list or the text")},
    {QT_TRANSLATE_NOOP("KeyList", "Track bars"), "Left, Right, Page Up, Page Down, Home, End", QT_TRANSLATE_NOOP("KeyList", "move the thumb; in seek mode, play from there")},
    {QT_TRANSLATE_NOOP("KeyList", "Lessons and clips"), "Ctrl+Up, Ctrl+Down", QT_TRANSLATE_NOOP("KeyList", "play a step faster or slower")},
    {QT_TRANSLATE_NOOP("KeyList", "Lessons and clips"), "Ctrl+Backspace", QT_TRANSLATE_NOOP("KeyList", "play at the normal speed")},
    {QT_TRANSLATE_NOOP("KeyList", "Lessons and clips"), "Ctrl+Left, Ctrl+Right", QT_TRANSLATE_NOOP("KeyList", "5 seconds back or on (with Shift, 30 seconds)")},
    {QT_TRANSLATE_NOOP("KeyList", "Lessons and clips"), "F4", QT_TRANSLATE_NOOP("KeyList", "repeat a passage: its start, its end, then off")},
    {QT_TRANSLATE_NOOP("KeyList", "Lessons and clips"), "Play, Pause, Next, Previous, Stop", QT_TRANSLATE_NOOP("KeyList", "the media keys")},
    {QT_TRANSLATE_NOOP("KeyList", "Books"), "Ctrl+F", QT_TRANSLATE_NOOP("KeyList", "find in the book; Escape closes the find bar")},
    {QT_TRANSLATE_NOOP("KeyList", "Books"), "Enter, F3", QT_TRANSLATE_NOOP("KeyList", "the next place found")},
    {QT_TRANSLATE_NOOP("KeyList", "Books"), "Shift+Enter, Shift+F3", QT_TRANSLATE_NOOP("KeyList", "the previous place found")},
    {QT_TRANSLATE_NOOP("KeyList", "Books"), "Ctrl+Plus, Ctrl+Equal, Ctrl+Minus", QT_TRANSLATE_NOOP("KeyList", "larger or smaller text (also Ctrl with the mouse wheel)")},
    {QT_TRANSLATE_NOOP("KeyList", "Books"), "Ctrl+0", QT_TRANSLATE_NOOP("KeyList", "the text at its own size")},
    {QT_TRANSLATE_NOOP("KeyList", "Books"), "F5", QT_TRANSLATE_NOOP("KeyList", "read the text aloud; again to pause or go on")},
};

}

namespace KeyList {

QList<Row> rows(bool translate)
{
    const auto text = [translate](const char* source) {
        return translate ? QCoreApplication::translate("KeyList", source) : QString::fromUtf8(source);
    };
    QList<Row> all;
    for (const Entry& e : kTable)
        all.append({text(e.group), QString::fromUtf8(e.keys), text(e.meaning)});
    return all;
}

}
