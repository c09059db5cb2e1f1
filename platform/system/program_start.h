#pragma once

#include <QString>

// Starting another program the way WinExec does for a command line that is a
// bare program name.

// The file that name starts. A name with a folder is a path against the
// working directory. A bare name is looked up as Windows does: in this
// program's own folder first, then in the working directory (in both without
// regard to case, see windows_path.h), then in each folder of PATH. The first
// file found wins even if it cannot be run. "" when there is none.
QString findProgram(const QString& name);

// Starts the program named as a process of its own that outlives this one:
// no arguments, argument 0 the name as given, this process's working
// directory and environment, a session of its own, and no open file
// descriptor but 0, 1 and 2. It is never waited for. Returns whether it was
// started: false when no file is found or the file cannot be executed.
bool startProgram(const QString& name);
