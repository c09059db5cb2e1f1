#pragma once

#include <QString>
#include <exception>
#include <functional>

// The program-wide services every handler relies on: the program title, the
// default error box and the dispatch boundary.
//
// Handlers fire synchronously and may nest (a property set inside one handler
// can run another). An exception ends every handler it passes through; it is
// caught only where Qt hands us an event (mouse, key, timer tick, media
// notification), by dispatch(). There the error box is shown and the program
// goes on. Exceptions never cross Qt's own frames.
class Application {
public:
    using ErrorHook = std::function<void(const QString& message)>;

    // "Kestrav" for ".../KESTRAV.DLL": the file name without folder, up to its
    // first ".", every letter after the first in lower case.
    static QString programTitle(const QString& programPath);
    // The title of the running program.
    static QString title();

    // The box text: the message, with "." appended when its last character
    // sorts after ".".
    static QString boxText(const QString& message);

    // Shows the error box for a failure (or hands the message to the hook).
    static void showException(const std::exception& e);
    static void showMessage(const QString& message);

    // Runs one event's handler; a failure it raises is shown and swallowed.
    static void dispatch(const std::function<void()>& handler);

    // Tests replace the modal box with a hook that records the messages.
    // An empty hook restores the box.
    static void setErrorHook(ErrorHook hook);
};
