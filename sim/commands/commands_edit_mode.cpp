// "EditObjects", "EditBones", "EditLights", "EditCameras": Layout's edit
// modes.  Entering object mode with bones selected selects their objects
// instead, as Layout does, in the selection's order with each object once
// where its last bone stood, so that the current bone's object becomes the
// current item.  The other modes leave the selection alone, since every
// caller selects the item it means right after.
#include <algorithm>
#include <unordered_set>

#include "sim/commands/command_handlers.h"

namespace sim {

std::string editObjects(CommandContext &context, const CommandArgs &) {
  Scene &scene = context.scene;
  std::vector<std::uint64_t> chosen;
  for (std::uint64_t id : scene.selection) {
    const Item *item = scene.find(id);
    const std::uint64_t object = item != nullptr && item->kind == Kind::Bone ? item->object : id;
    if (scene.find(object) != nullptr) chosen.push_back(object);
  }
  // Each object once, at the place of its last occurrence.
  std::unordered_set<std::uint64_t> seen;
  std::vector<std::uint64_t> selection;
  for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
    if (seen.insert(*it).second) selection.push_back(*it);
  std::reverse(selection.begin(), selection.end());
  scene.select(selection);
  scene.editMode = EditMode::Objects;
  return {};
}

std::string editBones(CommandContext &context, const CommandArgs &) {
  context.scene.editMode = EditMode::Bones;
  return {};
}

std::string editLights(CommandContext &context, const CommandArgs &) {
  context.scene.editMode = EditMode::Lights;
  return {};
}

std::string editCameras(CommandContext &context, const CommandArgs &) {
  context.scene.editMode = EditMode::Cameras;
  return {};
}

}  // namespace sim
