// Where a channel's keys live.  Most channels that have keys have one: a
// run gives each of its clones a key on each of its nine channels.  A heap
// block for that one key cost more than the rest of the key write, and
// again when the scene was released, so the room for a single key comes
// from a pool of key-sized slots instead: taking one and giving it back
// are a few instructions each.  Room for two keys or more comes from the
// heap as usual.
//
// The allocator holds no state, so that a channel's key list is as large
// as a plain vector and the scene's items keep their size.  The pool is
// one for the process; the simulated host, like the scenes around it, is
// used from one thread at a time.  Its slots are kept for reuse until the
// process ends.
#ifndef TARVELO_SIM_KEY_ROOM_H
#define TARVELO_SIM_KEY_ROOM_H

#include <cstddef>
#include <memory>

namespace sim {

// The size of a slot: a key's (checked where the key is declared).
inline constexpr std::size_t kKeySlotSize = 32;

// The room for one key: a slot of the pool, never null (it throws
// std::bad_alloc when the system has no memory for a new batch of slots).
void *takeKeySlot();
// Gives back a slot that takeKeySlot gave.
void giveKeySlot(void *slot) noexcept;

template <class T>
struct KeyRoom {
  using value_type = T;

  KeyRoom() = default;
  template <class U>
  KeyRoom(const KeyRoom<U> &) noexcept {}  // NOLINT: converts as std::allocator does

  T *allocate(std::size_t count) {
    if (count == 1 && sizeof(T) == kKeySlotSize) return static_cast<T *>(takeKeySlot());
    return std::allocator<T>{}.allocate(count);
  }
  void deallocate(T *block, std::size_t count) noexcept {
    if (count == 1 && sizeof(T) == kKeySlotSize) return giveKeySlot(block);
    std::allocator<T>{}.deallocate(block, count);
  }

  template <class U>
  bool operator==(const KeyRoom<U> &) const noexcept {
    return true;
  }
};

}  // namespace sim

#endif
