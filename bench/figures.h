#pragma once

#include <cstdio>

// One line per figure for scripts/bench.sh, which gathers the lines of every
// benchmark into one table:
//   @figure|<name>|<ours>|<anchor>|<unit>|<goal>
// The goal is "ratio<=X" or "ratio>=X" (ours over anchor), "diff<=X" (ours
// less anchor, in the unit), or "-" where none was set.
inline void printFigure(const char* name, double ours, double anchor, const char* unit, const char* goal = "-")
{
    std::printf("@figure|%s|%.3f|%.3f|%s|%s\n", name, ours, anchor, unit, goal);
    std::fflush(stdout);
}
