// Heap allocations of the whole benchmark program, counted by its own
// global operator new: what the simulated host (and the C++ runtime)
// allocates.  The plug-in allocates only through its heap seam
// (src/shell/heap.h), which counts its own.
#ifndef TARVELO_BENCH_ALLOCATION_COUNT_H
#define TARVELO_BENCH_ALLOCATION_COUNT_H

#include <cstdint>

namespace bench_support {

// Calls of the global operator new (every form) since the program started.
std::int64_t globalAllocations() noexcept;

}  // namespace bench_support

#endif
