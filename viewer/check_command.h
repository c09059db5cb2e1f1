#pragma once

#include "startup/options.h"

// kestrav --check [FOLDER]: finds the content as a start would, checks every
// file (see disc_check.h) and prints one line each, a progress bar while it
// works when the output is a terminal, and a summary. Needs no display and
// plays nothing. Returns the exit code: 0 all sound, 1 anything missing or
// damaged, 2 no content folder.
int runCheckCommand(const Startup::Options& options, int& argc, char** argv);
