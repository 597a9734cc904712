// Key handles.  A key is named by its channel and its time, which no
// service can change, so a handle stays valid while other keys come and
// go; a handle whose key has gone resolves to no key.
//
// The handles of one channel form a short list, found through the item's
// place in the scene, so that giving a handle costs the same in a scene of
// any size: no search over the keys of other channels.
#ifndef TARVELO_SIM_KEY_REGISTRY_H
#define TARVELO_SIM_KEY_REGISTRY_H

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/services/handles.h"

namespace sim {

struct KeyRef {
  ChannelRef channel;
  double time = 0.0;
};

class KeyRegistry {
 public:
  // The handle of the key at `time` (a number, not NaN) of the channel of
  // the item at `itemPlace` in the scene; one handle per key.
  KeyId handle(std::size_t itemPlace, ChannelRef channel, double time) {
    if (time == 0.0) time = 0.0;  // -0 names the key at 0
    if (itemPlace >= heads_.size()) heads_.resize(itemPlace + 1, Heads{});
    std::uint32_t &head = heads_[itemPlace][static_cast<std::size_t>(channel.index)];
    for (std::uint32_t slot = head; slot != 0; slot = slots_[slot - 1].next) {
      const KeyRef &ref = slots_[slot - 1].ref;
      if (ref.time == time && ref.channel.itemLow32 == channel.itemLow32) return toKeyId(slot);
    }
    slots_.push_back(Slot{KeyRef{channel, time}, head});
    head = static_cast<std::uint32_t>(slots_.size());
    return toKeyId(head);
  }

  std::optional<KeyRef> resolve(KeyId key) const {
    std::uint64_t value = reinterpret_cast<std::uintptr_t>(key);
    if ((value & kTagMask) != kKeyTag) return std::nullopt;
    std::uint64_t slot = value & ~kTagMask;
    if (slot == 0 || slot > slots_.size()) return std::nullopt;
    return slots_[slot - 1].ref;
  }

 private:
  static KeyId toKeyId(std::uint32_t slot) {
    return reinterpret_cast<KeyId>(static_cast<std::uintptr_t>(kKeyTag | slot));
  }

  // Slots count from 1, so that 0 ends a list.
  struct Slot {
    KeyRef ref;
    std::uint32_t next = 0;  // the channel's slot given before this one
  };
  using Heads = std::array<std::uint32_t, kChannelCount>;

  std::vector<Slot> slots_;
  std::vector<Heads> heads_;  // by item place: each channel's latest slot
};

}  // namespace sim

#endif
