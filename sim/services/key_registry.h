// Key handles.  A key is named by its channel and its time, which no
// service can change, so a handle stays valid while other keys come and
// go; a handle whose key has gone resolves to no key.
#ifndef TARVELO_SIM_KEY_REGISTRY_H
#define TARVELO_SIM_KEY_REGISTRY_H

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "sim/services/handles.h"

namespace sim {

struct KeyRef {
  ChannelRef channel;
  double time = 0.0;
};

class KeyRegistry {
 public:
  // The handle of the key at `time` (a number, not NaN) of the channel;
  // one handle per key.
  KeyId handle(ChannelRef channel, double time) {
    auto where = std::make_tuple(channel.itemLow32, channel.index, time == 0.0 ? 0.0 : time);
    auto found = index_.find(where);
    std::size_t slot;
    if (found != index_.end()) {
      slot = found->second;
    } else {
      slot = refs_.size();
      refs_.push_back(KeyRef{channel, time});
      index_.emplace(where, slot);
    }
    return reinterpret_cast<KeyId>(static_cast<std::uintptr_t>(kKeyTag | (slot + 1)));
  }

  std::optional<KeyRef> resolve(KeyId key) const {
    std::uint64_t value = reinterpret_cast<std::uintptr_t>(key);
    if ((value & kTagMask) != kKeyTag) return std::nullopt;
    std::uint64_t slot = value & ~kTagMask;
    if (slot == 0 || slot > refs_.size()) return std::nullopt;
    return refs_[slot - 1];
  }

 private:
  std::vector<KeyRef> refs_;
  std::map<std::tuple<std::uint32_t, int, double>, std::size_t> index_;
};

}  // namespace sim

#endif
