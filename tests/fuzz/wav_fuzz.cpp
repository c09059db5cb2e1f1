// Any bytes: the WAVE header is read or refused; the sound it points to
// starts inside the bytes, reading the file clamps the sound's size to what
// the file holds, and an ADPCM length is never negative.
#include "media/wave_file.h"
#include "memory_file.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemoryFile file;
    const auto header = WaveFile::read(data, size);
    const auto fromFile = WaveFile::readFile(file.write(data, size));
    if (header.has_value() != fromFile.has_value())
        __builtin_trap();
    if (!header)
        return 0;
    if (header->dataOffset < 20 || header->dataOffset > std::int64_t(size))
        __builtin_trap();
    if (fromFile->tag != header->tag || fromFile->rate != header->rate || fromFile->extra != header->extra
        || fromFile->dataOffset != header->dataOffset
        || fromFile->dataSize < 0 || fromFile->dataSize > std::int64_t(size) - header->dataOffset)
        __builtin_trap();
    if (const auto ms = fromFile->adpcmLengthMs(); ms && *ms < 0)
        __builtin_trap();
    return 0;
}
