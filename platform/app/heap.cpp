#include "heap.h"

#include <malloc.h>

namespace Heap {
void keepFreedMemoryForReuse()
{
    mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes);
}
}
