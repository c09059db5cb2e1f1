#pragma once

// The programs read their lists, pictures and texts again on every visit to a
// page. By default glibc hands freed heap back to the kernel as soon as a few
// hundred kilobytes lie free at its top, and the next load faults the same
// pages in again, one by one: for a large list that costs more than reading
// and decoding it. Blocks of a few megabytes (a file read whole, a decoded
// text) fare worse still: glibc maps each one afresh and unmaps it when it is
// freed. Serving blocks below kHeapBlockLimit from the heap, and keeping up to
// kKeptHeapBytes of freed heap for reuse, avoids both, at the price of a few
// megabytes held after the largest load.
namespace Heap {
constexpr int kKeptHeapBytes = 64 << 20;
constexpr int kHeapBlockLimit = 32 << 20; // the largest glibc allows
// Call once at program start, before the first load.
void keepFreedMemoryForReuse();
// Hands what lies free in the heap back to the system: for the moments
// when the program leaves its large loads behind (back on the main menu).
void returnFreedMemory();
}
