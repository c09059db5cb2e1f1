#include "heap.h"

#include <malloc.h>

namespace Heap {
void keepFreedMemoryForReuse()
{
    mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes);
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
}

void returnFreedMemory()
{
    malloc_trim(0);
}
}
