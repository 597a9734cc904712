// The nine channels of an item's motion, in the host's channel order, and
// the axis names that Layout's commands and tarvelo's texts give them:
// position X Y Z, heading pitch bank, scale X Y Z.
#ifndef TARVELO_CONTRACT_CHANNEL_AXES_H
#define TARVELO_CONTRACT_CHANNEL_AXES_H

#include <array>
#include <string_view>

namespace tarvelo {

inline constexpr int kChannelCount = 9;

inline constexpr std::array<std::string_view, kChannelCount> axisNames = {"X", "Y", "Z", "H", "P",
                                                                          "B", "SX", "SY", "SZ"};

}  // namespace tarvelo

#endif
