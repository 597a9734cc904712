// The key codes the options panel answers; letters in lower case only.
#ifndef TARVELO_CONTRACT_PANEL_KEYS_H
#define TARVELO_CONTRACT_PANEL_KEYS_H

#include <cstdint>

namespace tarvelo {

inline constexpr std::uint16_t kKeyTab = 9;          // focus the first edit field
inline constexpr std::uint16_t kKeyReturn = 13;      // close the panel
inline constexpr std::uint16_t kKeyEditNone = 49;    // '1' to '4': name edit mode 0 to 3
inline constexpr std::uint16_t kKeyEditReplace = 52;
inline constexpr std::uint16_t kKeyDone = 100;       // 'd': close the panel
inline constexpr std::uint16_t kKeyTarget = 101;     // 'e': toggle "make Targ"
inline constexpr std::uint16_t kKeyActMode = 113;    // 'q': toggle "Act Mode"
inline constexpr std::uint16_t kKeyIconScale = 115;  // 's': toggle "IconScale", when present
inline constexpr std::uint16_t kKeyGoal = 119;       // 'w': toggle "make Goal"

}  // namespace tarvelo

#endif
