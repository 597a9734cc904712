// The pool of key slots: batches of slots taken from the heap as they are
// needed, and the slots given back waiting in a list for reuse.
#include "sim/scene/key_room.h"

#include <new>

// The address sanitizer, as GCC and as clang tell of it.
#if defined(__SANITIZE_ADDRESS__)
#define TARVELO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVELO_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(TARVELO_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace sim {

namespace {

// A slot waiting in the pool holds the next waiting slot.
union Slot {
  Slot *next;
  alignas(double) unsigned char room[kKeySlotSize];
};

// 64 KiB a batch: the keys of a couple of hundred clones.
constexpr std::size_t kSlotsPerBatch = 2048;

// Batches stay until the process ends, linked so that they stay reachable.
struct Batch {
  Batch *previous;
  Slot slots[kSlotsPerBatch];
};

struct Pool {
  Slot *waiting = nullptr;
  Batch *latest = nullptr;
  std::size_t used = kSlotsPerBatch;  // slots of the latest batch handed out
};

// Plain data, set before any code runs and never destroyed, so that a
// scene released while the process ends still gives its slots back.
constinit Pool gPool;

// Slots in the pool are out of bounds for the address sanitizer, as a
// freed block is, so that a key used after its list let go of it is caught.
void intoPool([[maybe_unused]] void *slots, [[maybe_unused]] std::size_t bytes) {
#if defined(TARVELO_ADDRESS_SANITIZER)
  ASAN_POISON_MEMORY_REGION(slots, bytes);
#endif
}

Slot *outOfPool(Slot *slot) {
#if defined(TARVELO_ADDRESS_SANITIZER)
  ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(Slot));
#endif
  return slot;
}

}  // namespace

void *takeKeySlot() {
  if (gPool.waiting != nullptr) {
    Slot *slot = outOfPool(gPool.waiting);
    gPool.waiting = slot->next;
    return slot;
  }
  if (gPool.used == kSlotsPerBatch) {
    auto *batch = new Batch;
    batch->previous = gPool.latest;
    intoPool(batch->slots, sizeof(batch->slots));
    gPool.latest = batch;
    gPool.used = 0;
  }
  return outOfPool(&gPool.latest->slots[gPool.used++]);
}

void giveKeySlot(void *room) noexcept {
  auto *slot = static_cast<Slot *>(room);
  slot->next = gPool.waiting;
  gPool.waiting = slot;
  intoPool(slot, sizeof(Slot));
}

}  // namespace sim
