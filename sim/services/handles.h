// The opaque handles that the simulated host gives the plug-in.
//
// Item identifiers are the scene's 64-bit ids cast to pointers.  Channel
// groups, channels and envelopes encode the item's low 32 bits and the
// channel index under a tag in the top byte, so that a handle of one sort
// passed where another is expected is recognised and refused.  Keys are
// indices into the host's key registry (see KeyRegistry), also tagged.
#ifndef TARVELO_SIM_HANDLES_H
#define TARVELO_SIM_HANDLES_H

#include <cstdint>
#include <optional>

#include "host/item_id.h"

namespace sim {

static_assert(sizeof(void *) == 8, "the simulated host hands out 64-bit identifiers");

inline ItemId toItemId(std::uint64_t id) { return reinterpret_cast<ItemId>(static_cast<std::uintptr_t>(id)); }
inline std::uint64_t fromItemId(ItemId item) { return reinterpret_cast<std::uintptr_t>(item); }

inline constexpr std::uint64_t kTagMask = 0xFFull << 56;
inline constexpr std::uint64_t kGroupTag = 0x47ull << 56;     // 'G'
inline constexpr std::uint64_t kChannelTag = 0x43ull << 56;   // 'C'
inline constexpr std::uint64_t kEnvelopeTag = 0x45ull << 56;  // 'E'
inline constexpr std::uint64_t kKeyTag = 0x4Bull << 56;       // 'K'

inline constexpr int kChannelCount = 9;

// An item's channel, as channel and envelope handles name it.
struct ChannelRef {
  std::uint32_t itemLow32 = 0;
  int index = 0;  // 0 to 8, in ChannelValues order
};

inline std::uint64_t encodeChannel(std::uint64_t tag, ChannelRef ref) {
  return tag | (static_cast<std::uint64_t>(ref.itemLow32) << 8) | static_cast<std::uint64_t>(ref.index + 1);
}

inline std::optional<ChannelRef> decodeChannel(std::uint64_t tag, std::uint64_t value) {
  if ((value & kTagMask) != tag) return std::nullopt;
  int slot = static_cast<int>(value & 0xFF);
  if (slot < 1 || slot > kChannelCount) return std::nullopt;
  return ChannelRef{static_cast<std::uint32_t>(value >> 8), slot - 1};
}

inline ChannelGroupId toGroupId(std::uint32_t itemLow32) {
  return reinterpret_cast<ChannelGroupId>(static_cast<std::uintptr_t>(kGroupTag | (static_cast<std::uint64_t>(itemLow32) << 8)));
}

inline std::optional<std::uint32_t> fromGroupId(ChannelGroupId group) {
  std::uint64_t value = reinterpret_cast<std::uintptr_t>(group);
  if ((value & kTagMask) != kGroupTag || (value & 0xFF) != 0) return std::nullopt;
  return static_cast<std::uint32_t>(value >> 8);
}

inline ChannelId toChannelId(ChannelRef ref) {
  return reinterpret_cast<ChannelId>(static_cast<std::uintptr_t>(encodeChannel(kChannelTag, ref)));
}

inline std::optional<ChannelRef> fromChannelId(ChannelId channel) {
  return decodeChannel(kChannelTag, reinterpret_cast<std::uintptr_t>(channel));
}

inline EnvelopeId toEnvelopeId(ChannelRef ref) {
  return reinterpret_cast<EnvelopeId>(static_cast<std::uintptr_t>(encodeChannel(kEnvelopeTag, ref)));
}

inline std::optional<ChannelRef> fromEnvelopeId(EnvelopeId envelope) {
  return decodeChannel(kEnvelopeTag, reinterpret_cast<std::uintptr_t>(envelope));
}

}  // namespace sim

#endif
