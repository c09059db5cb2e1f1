/*
 * Tests four things about the application layer: how a program title comes from a file path, how
 * an error message becomes the text of an error box, the message of a file-open error, and the
 * dispatch boundary. That boundary runs an event handler, catches what it throws and records the
 * error text through RecordedErrors, and then lets the next event run. The recorder is shared by
 * all tests, so each dispatch test clears it first and takes its contents afterwards.
 */
#include "app/Application.h"
#include "app/exceptions.h"
#include "support/recorded_errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

TEST(ProgramTitle, FileNameUpToFirstDotWithTailLowered)
{
    // The title is the file name cut at its first dot, with its first character kept and the rest
    // lowered. So "KESTRAV.DLL" gives "Kestrav", "My.Program.exe" gives "My", and "/tmp/.hidden",
    // which has a dot at its start, gives an empty title.
    const struct { const char* path; const char* title; } cases[] = {
        {"Kestrav.dll", "Kestrav"},
        {"/media/disc/KESTRAV.DLL", "Kestrav"},
        {"/opt/x/Kestrun", "Kestrun"},
        {"kestrun.exe", "kestrun"},
        {"My.Program.exe", "My"},
        {"a", "a"},
        {"/tmp/.hidden", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Application::programTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
}

TEST(ErrorBoxText, AppendsDotWhenLastCharacterSortsAfterDot)
{
    // A dot is added only when the last character's code is above that of '.' (0x2E). '!' (0x21),
    // '-' (0x2D) and ')' (0x29) lie below it and get no dot, while '/' (0x2F), digits and Arabic
    // letters get one. An empty message stays empty.
    const struct { const char* message; const char* text; } cases[] = {
        {"No MCI device open", "No MCI device open."},
        {"Failed to Load Stream.", "Failed to Load Stream."},
        {"JPEG error #42", "JPEG error #42."},         // '2' sorts after '.'
        {"Wrong!", "Wrong!"},                          // '!' sorts before '.'
        {"Unknown picture file extension (.gif)", "Unknown picture file extension (.gif)"},
        {"ends with a dash -", "ends with a dash -"},
        {"ends with a slash /", "ends with a slash /."},
        {"", ""},
        {"نام نوار", "نام نوار."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Application::boxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.text)) << c.message;
}

TEST(FileOpenError, NamesPathAndReason)
{
    const auto e = EFOpenError::forPath("/disc/dorvmatn/navarha.txt", "No such file or directory");
    // message() and what() hold the same text: the path in double quotes, then ". " and the
    // reason.
    EXPECT_EQ(e.message(), "Cannot open file \"/disc/dorvmatn/navarha.txt\". No such file or directory");
    EXPECT_STREQ(e.what(), "Cannot open file \"/disc/dorvmatn/navarha.txt\". No such file or directory");
}

TEST(Dispatch, FailureEndsHandlerAtThatStepAndIsShownOnce)
{
    RecordedErrors::clear();
    QStringList steps;
    Application::dispatch([&] {
        steps << "first";
        // The throw ends the handler, so "never" is not appended.
        throw EMCIDeviceError("No MCI device open");
        steps << "never";
    });
    EXPECT_EQ(steps, QStringList{"first"});
    EXPECT_EQ(RecordedErrors::take(), QStringList{"No MCI device open"});

    // The program goes on: the next event is handled as usual.
    Application::dispatch([&] { steps << "next event"; });
    EXPECT_EQ(steps, (QStringList{"first", "next event"}));
    // take() empties the record, so an empty result shows the second dispatch reported nothing
    // new.
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST(Dispatch, NestedHandlerFailureEndsOuterHandlerToo)
{
    RecordedErrors::clear();
    QStringList steps;
    // A property set inside a handler fires another handler synchronously.
    std::function<void()> onChange = [&] {
        steps << "inner";
        throw Exception("Grid index out of range");
    };
    Application::dispatch([&] {
        steps << "outer before";
        onChange();
        steps << "outer after";
    });
    EXPECT_EQ(steps, (QStringList{"outer before", "inner"}));
    EXPECT_EQ(RecordedErrors::take(), QStringList{"Grid index out of range"});
}

TEST(Dispatch, ForeignExceptionsAreShownByTheirText)
{
    RecordedErrors::clear();
    // Exceptions outside the program's own hierarchy are reported by their what() text.
    Application::dispatch([] { throw std::runtime_error("plain failure"); });
    EXPECT_EQ(RecordedErrors::take(), QStringList{"plain failure"});
}
