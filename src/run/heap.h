// The plug-in's one allocation seam.
//
// Every heap block of the plug-in comes from allocateBlock and goes back
// through releaseBlock, so that a test can make any chosen allocation fail
// and can check that nothing is left behind.  Nothing in the plug-in uses
// operator new or a standard container that allocates.
#ifndef TARVELO_RUN_HEAP_H
#define TARVELO_RUN_HEAP_H

#include <cstddef>
#include <memory>

namespace tarvelo {

// A block of at least `size` bytes, or nullptr when memory runs out.
void *allocateBlock(std::size_t size) noexcept;

// A zero-filled block of `count` elements of `size` bytes, or nullptr.
void *allocateZeroed(std::size_t count, std::size_t size) noexcept;

// Releases a block from allocateBlock or allocateZeroed; nullptr is ignored.
void releaseBlock(void *block) noexcept;

struct BlockReleaser {
  void operator()(void *block) const noexcept { releaseBlock(block); }
};

// An owned heap block; the owner releases it when it goes out of scope.
template <class T>
using Owned = std::unique_ptr<T, BlockReleaser>;

// An owned NUL-terminated text.
using OwnedText = Owned<char[]>;

// The test seam.  Counts and failures cover every block the plug-in asks
// for; a host never calls these.
namespace heap_seam {
// Makes the nth allocation from now fail (1 = the next one); 0 = none.
void failAllocation(long nth) noexcept;
// Allocations asked for since the last reset, failed ones included.
long allocationCount() noexcept;
// Blocks handed out and not yet released.
long liveBlocks() noexcept;
// Clears the counters and any planned failure.
void reset() noexcept;
}  // namespace heap_seam

}  // namespace tarvelo

#endif
