#pragma once

#include "options.h"

#include <QString>

// The start of both programs, around their application object. Without
// options, in a folder that holds the disc's content, none of it changes
// anything: the programs run in the working directory as they always did.
namespace Startup {

struct Begin {
    Options options;
    int exitCode = -1;   // >= 0: end now with this code
    bool carryOn() const { return exitCode < 0; }
};

// Reads the options (KESTRUN_OPTIONS, then the command line). --help and
// --version print their text and end with 0; a bad option prints its error
// and a hint, and ends with 2.
Begin readOptions(Program program, int argc, char** argv);

// Before the application object: the scale (see applyScale), and how the
// windows use the screen (ScreenUse): centred under --scale fit, the
// viewer's full-screen keys under any --scale.
void prepareDisplay(const Options& options, int& argc, char** argv);

// Names the program to the desktop: its desktop entry ("kestrun",
// "kestrav"), its application name and the name and icon of its sound.
void nameProgram(Program program);

// Where the content is: the folder given (a disc image given is checked to
// be one, and named in image), else the working directory when it
// holds any of the content, else the one disc found on mounted media.
// Without one, problem says why and how to start the program.
struct ContentFolder {
    QString folder;
    QString problem;
    QString image;   // the image named, to be unpacked (see openImage)
    bool noDisc = false;   // nothing named, nothing here, no disc on the media
};
ContentFolder locateContent(Program program, const Options& options);
// A sentence of ours (in the user's language), then what the system said of
// error (its own words, in English where it has no others) on a line of its
// own, never inside the sentence; the sentence alone for no error.
QString withSystemReason(const QString& sentence, int error);

// Changes to the content folder, an image's unpacked first (with showBox,
// its progress in a window). On failure (but a cancelled unpacking) the problem goes to the
// standard error and, with showBox, to a box; returns false.
bool enterContentFolder(Program program, const Options& options, bool showBox);

// After the application object, before any window: the program's name
// (nameProgram), the reading order, the content folder (false: the program
// must end, the user was told), and for the launcher the options for the
// viewer it starts.
bool prepareRun(Program program, const Options& options);

// prepareRun for the launcher, which under --wait does not end when no disc
// is found at all: it then returns WaitForDisc, with everything prepared but
// the content folder (see enterDisc).
enum class Prepared { Run, WaitForDisc, End };
Prepared prepareLauncherRun(const Options& options);

// Changes to the disc found or chosen later (a folder, as FOLDER on the
// command line) and sets the viewer's options, as prepareRun does. On failure
// the problem is shown in a box; returns false.
bool enterDisc(const Options& options, const QString& folder);

// The box when the disc was found in more than one place.
QString severalDiscsMessage(Program program, const QStringList& discs);

}
