// Signed integers in decimal, as command lines write them.
#ifndef TARVELO_NAMING_INTEGER_TEXT_H
#define TARVELO_NAMING_INTEGER_TEXT_H

#include <cstdint>

namespace tarvelo {

inline constexpr unsigned kIntWidthMask = 0x1F;   // minimum width 0 to 31, sign included
inline constexpr unsigned kIntZeroFill = 0x800;   // fill with '0' instead of blanks
inline constexpr unsigned kIntTerminate = 0x100;  // write a NUL after the digits

// Writes value into out and returns the characters written, NUL not
// counted.  out must hold the width, or 11 characters, plus the NUL.
int formatInteger(std::int32_t value, char *out, unsigned flags) noexcept;

}  // namespace tarvelo

#endif
