#pragma once

#include <dlfcn.h>

// The switch of the preloaded library failing_reads.cpp (a disc taken out,
// for the tests): given a folder, opens below it and reads of files opened
// there fail with EIO from then on; given nullptr, everything works again.
using FailReadsSwitch = void (*)(const char* folder);

// The switch in this process, or nullptr when the library is not preloaded.
inline FailReadsSwitch failReadsSwitch()
{
    return reinterpret_cast<FailReadsSwitch>(dlsym(RTLD_DEFAULT, "kestrun_fail_reads_under"));
}
