#pragma once
#include <cstdint>

// Whether this build runs under AddressSanitizer (scripts/test.sh --sanitize).
#if defined(__SANITIZE_ADDRESS__)
#define KESTRUN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRUN_ASAN 1
#endif
#endif

#ifdef KESTRUN_ASAN
#include <sanitizer/lsan_interface.h>
#endif

// Whether LeakSanitizer finds memory that nothing reaches any more (the
// test goes on). Without AddressSanitizer there is no such tool, and memory
// is the benchmarks' to measure: false.
inline bool unreachableMemoryFound()
{
#ifdef KESTRUN_ASAN
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}
