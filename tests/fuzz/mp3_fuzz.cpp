// Any bytes: the MPEG audio scan ends with a sound summary or none, reading
// memory and reading a file agree, and the length follows from the summary.
#include "media/mp3_frames.h"
#include "memory_file.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemoryFile file;
    const auto inMemory = Mp3Frames::scan(data, size);
    const auto fromFile = Mp3Frames::scanFile(file.write(data, size));
    if (inMemory.has_value() != fromFile.has_value())
        __builtin_trap();
    if (!inMemory)
        return 0;
    const Mp3Frames::Summary& a = *inMemory;
    const Mp3Frames::Summary& b = *fromFile;
    if (a.frames != b.frames || a.sampleRate != b.sampleRate || a.samplesPerFrame != b.samplesPerFrame
        || a.fromHeader != b.fromHeader || a.constantRate != b.constantRate)
        __builtin_trap();
    if (a.frames < 0 || a.sampleRate < 8000 || a.sampleRate > 48000 || a.lengthMs() < 0
        || (a.samplesPerFrame != 384 && a.samplesPerFrame != 576 && a.samplesPerFrame != 1152))
        __builtin_trap();
    // Counted frames lie in the bytes; a declared count may say anything.
    if (!a.fromHeader && !a.constantRate && a.frames > std::int64_t(size / 4))
        __builtin_trap();
    return 0;
}
