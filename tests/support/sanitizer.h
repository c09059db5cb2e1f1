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

// Whether memory is left behind: where AddressSanitizer keeps freed memory
// in quarantine the resident size grows by design, so LeakSanitizer looks
// for memory that nothing reaches any more; elsewhere the resident size grew
// by less than the given kilobytes.
inline bool memoryLeftBehind(std::int64_t residentGrowthKb, std::int64_t allowedKb)
{
#ifdef KESTRUN_ASAN
    (void)residentGrowthKb;
    (void)allowedKb;
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return residentGrowthKb >= allowedKb;
#endif
}
