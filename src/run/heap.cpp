/*
 * Wraps the C heap with counters, so that each request can be counted, made to fail on plan, and
 * matched with its release.
 */
#include "run/heap.h"

#include <cstdlib>

namespace tarvelo {
namespace {

// Seam state: plain counters, touched only on the host's thread.
long allocations = 0;
long live = 0;
long failAt = 0;

bool shouldFail() noexcept {
  ++allocations;
  if (failAt != 0 && allocations == failAt) {
    // The plan is used up by one failure, so later requests go through again.
    failAt = 0;
    return true;
  }
  return false;
}

}  // namespace

void *allocateBlock(std::size_t size) noexcept {
  if (shouldFail()) return nullptr;
  // A zero size asks for one byte, so nullptr means failure only.
  void *block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) ++live;
  return block;
}

void *allocateZeroed(std::size_t count, std::size_t size) noexcept {
  if (shouldFail()) return nullptr;
  void *block = std::calloc(count == 0 ? 1 : count, size == 0 ? 1 : size);
  if (block != nullptr) ++live;
  return block;
}

void releaseBlock(void *block) noexcept {
  if (block == nullptr) return;
  --live;
  std::free(block);
}

namespace heap_seam {
// Turns a relative count into an absolute one: after 5 requests, nth 1 fails the sixth.
void failAllocation(long nth) noexcept { failAt = nth == 0 ? 0 : allocations + nth; }
long allocationCount() noexcept { return allocations; }
long liveBlocks() noexcept { return live; }
void reset() noexcept { allocations = 0; live = 0; failAt = 0; }
}  // namespace heap_seam

}  // namespace tarvelo
