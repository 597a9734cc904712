// Look-ups between the scene file's names and the Scene's values.
#include "sim/files/scene_fields.h"

#include <algorithm>

namespace sim {

namespace {

template <std::size_t N>
std::optional<std::size_t> indexOf(const std::array<std::string_view, N> &names, std::string_view name) {
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  return static_cast<std::size_t>(it - names.begin());
}

}  // namespace

std::optional<Kind> kindFromName(std::string_view name) {
  auto index = indexOf(kKindNames, name);
  if (!index) return std::nullopt;
  // Kind values start at 1 where the table starts at 0: "light", at index 1, becomes the Kind of
  // value 2.
  return static_cast<Kind>(*index + 1);
}

// Needs a kind of value 1 to 4, since the index is not checked.
std::string_view kindName(Kind kind) { return kKindNames[static_cast<std::size_t>(kind) - 1]; }

std::optional<std::size_t> channelIndex(std::string_view name) { return indexOf(kChannelNames, name); }

std::uint64_t defaultObject(const Scene &scene, const Item &bone) {
  const Item *parent = scene.find(bone.parent);
  if (parent == nullptr) return 0;
  if (parent->kind == Kind::Object) return parent->id;
  // Looks one level up only, taking the parent bone's object as it stands, so that must be settled
  // before its children ask.
  if (parent->kind == Kind::Bone) return parent->object;
  return 0;
}

}  // namespace sim
