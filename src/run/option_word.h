// The option bits kept between runs while the library stays loaded.
//
// The word is 0 when the library is loaded and is never reset: each run's
// options panel starts from the previous accepted panel's choices.
#ifndef TARVELO_RUN_OPTION_WORD_H
#define TARVELO_RUN_OPTION_WORD_H

#include <cstdint>

namespace tarvelo {

inline constexpr std::uint32_t kOptionEditModeMask = 0x07;  // name edit mode 0 to 3
inline constexpr std::uint32_t kOptionCopyGoals = 0x08;     // clone goal items
inline constexpr std::uint32_t kOptionCopyTargets = 0x10;   // clone target items
inline constexpr std::uint32_t kOptionStdClone = 0x20;      // plain duplicate instead of mirror
inline constexpr std::uint32_t kOptionIconScale = 0x40;     // icon scale from the rest length

// The option bits of the kOption* masks above.
using OptionWord = std::uint32_t;

// Module-lifetime options, 0 when the library is loaded; read and written
// only from inside a run.
inline OptionWord optionWord = 0;

}  // namespace tarvelo

#endif
