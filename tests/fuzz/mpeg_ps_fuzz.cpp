// Any bytes: the program-stream timing is found or not, never negative.
#include "media/mpeg_ps.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto timing = MpegProgramStream::timing(data, size)) {
        if (timing->lengthMs < 0 || timing->startMs < 0 || timing->seekLeadMs < 0)
            __builtin_trap();
    }
    return 0;
}
