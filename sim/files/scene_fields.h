// The names that the scene file gives to kinds, channels, axis
// parameters and modes, shared by its reader and its writer; the fields
// themselves are in field_tables.h.
#ifndef TARVELO_SIM_SCENE_FIELDS_H
#define TARVELO_SIM_SCENE_FIELDS_H

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "contract/channel_axes.h"
#include "sim/scene/scene.h"

namespace sim {

// Indexed by Kind's value minus 1.
inline constexpr std::array<std::string_view, 4> kKindNames{"object", "light", "camera", "bone"};

// Indexed by EditMode's value.
inline constexpr std::array<std::string_view, 4> kEditModeNames{"objects", "bones", "lights", "cameras"};

// Indexed by Tool's value.
inline constexpr std::array<std::string_view, 3> kToolNames{"move", "rotate", "stretch"};

// The nine channels, in the order of Item::channels.
inline constexpr const auto &kChannelNames = tarvelo::axisNames;
inline constexpr std::array<std::string_view, 2> kKeyFields{"time", "value"};

// The three parameters of Item::axes, in order.
inline constexpr std::array<std::string_view, 3> kParameterNames{"position", "rotation", "scale"};
inline constexpr std::size_t kRotationParameter = 1;

std::optional<Kind> kindFromName(std::string_view name);
std::string_view kindName(Kind kind);
std::optional<std::size_t> channelIndex(std::string_view name);

// Heading, pitch and bank hold angles.
inline constexpr bool isAngleChannel(std::size_t index) { return index >= 3 && index <= 5; }

// The object a bone belongs to when the file does not say: its parent when
// that is an object, else its parent bone's object, else none.
std::uint64_t defaultObject(const Scene &scene, const Item &bone);

}  // namespace sim

#endif
