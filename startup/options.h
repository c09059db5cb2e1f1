#pragma once

#include <QString>
#include <QStringList>

// The command line of both programs. Without any option they run in the
// working directory, as the disc's own programs do; every option is an
// addition for people running the disc on a Linux desktop.
namespace Startup {

enum class Program { Launcher, Viewer };

enum class ReadingOrder {
    System,       // the system locale decides
    RightToLeft,  // --rtl: as under a right-to-left locale
    LeftToRight,  // --ltr: as under any other locale
};

// --scale auto: the largest whole factor at which the page fits the screen.
constexpr int kAutoScale = -1;
// --scale fit: the largest factor, fractional too, at which the page fits
// the work area, the page centred in it.
constexpr int kFitScale = -2;
// A larger factor is no use on any screen made so far.
constexpr int kMaxScale = 8;

struct Options {
    QString folder;   // the content folder named on the command line, or ""
    bool check = false;
    bool wait = false; // --wait (the launcher's): with no disc found, wait for one
    ReadingOrder readingOrder = ReadingOrder::System;
    int scale = 0;    // 0: the desktop's own scaling; kAutoScale, kFitScale; else 1..kMaxScale
    // --resume: keep the places of the lessons and books between runs (in
    // the user's state folder; see the viewer's KeptPlaces). Without it
    // nothing is read or written there.
    bool resume = false;
    bool help = false;
    bool version = false;
};

// The options the launcher hands to the viewer it starts, which it starts
// without arguments: read by both programs before their command line, in
// the same form ("--rtl --scale 2 --resume"). Only the display options and
// --resume belong there.
inline constexpr char kOptionsVariable[] = "KESTRUN_OPTIONS";

struct Parsed {
    Options options;
    QString error;   // "" when the arguments were understood
};

// Parses arguments (without the program name) over the options given in
// base. "--" ends the options; one FOLDER at most; "--check" is the viewer's,
// "--wait" the launcher's.
Parsed parse(Program program, const QStringList& arguments, const Options& base = {});

// The environment's options (kOptionsVariable), then the command line's.
Parsed parseWithEnvironment(Program program, const QStringList& arguments);

// The display options and --resume as arguments, as kOptionsVariable holds them.
QStringList viewerArguments(const Options& options);

// The installed command's name: "kestrun", "kestrav".
QString commandName(Program program);
QString helpText(Program program);
QString versionText(Program program);

}
