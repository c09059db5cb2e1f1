#pragma once

// The programs read their lists, pictures and texts again on every visit to a
// page. By default glibc hands freed heap back to the kernel as soon as a few
// hundred kilobytes lie free at its top, and the next load faults the same
// pages in again, one by one: for a large list that costs more than reading
// and decoding it. Keeping up to kKeptHeapBytes of freed heap for reuse
// avoids that, at the price of a few megabytes held after the largest load.
namespace Heap {
constexpr int kKeptHeapBytes = 64 << 20;
// Call once at program start, before the first load.
void keepFreedMemoryForReuse();
}
