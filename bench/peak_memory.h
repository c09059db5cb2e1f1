#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The process's peak resident memory (VmHWM) in kB, or -1. Plain C library
// only, so a start-up program measured against Qt need not load Qt for it.
inline long peakResidentKb()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atol(line + 6);
    }
    std::fclose(status);
    return kb;
}
