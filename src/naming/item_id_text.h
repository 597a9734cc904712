// Item identifiers as command lines write them: eight upper-case
// hexadecimal digits of the identifier's low 32 bits.
#ifndef TARVELO_NAMING_ITEM_ID_TEXT_H
#define TARVELO_NAMING_ITEM_ID_TEXT_H

#include <cstdint>

#include "host/item_id.h"

namespace tarvelo {

inline constexpr unsigned kIdTerminate = 0x100;  // write a NUL after the digits
inline constexpr unsigned kIdPrefix = 0x200;     // write "0X" before the digits
inline constexpr unsigned kIdLowerX = 0x400;     // with kIdPrefix: "0x"

// Writes the eight digits of value (and the optional prefix and NUL) into
// out, which receives at most 11 bytes.
void formatItemId(std::uint32_t value, char *out, unsigned flags) noexcept;

// The low 32 bits of an identifier: the part that names and kinds an item.
inline std::uint32_t itemIdLow(ItemId item) noexcept {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(item));
}

// The kind nibble of an identifier: 1 object, 2 light, 3 camera, 4 bone.
inline std::int32_t itemKind(ItemId item) noexcept {
  return static_cast<std::int32_t>(itemIdLow(item) >> 28);
}

}  // namespace tarvelo

#endif
