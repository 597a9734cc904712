// "EditObjects", "EditBones", "EditLights", "EditCameras": Layout's edit
// modes.  Entering object mode with bones selected selects their objects
// instead, as Layout does; the other modes leave the selection alone,
// since every caller selects the item it means right after.
#include <algorithm>

#include "sim/commands/command_handlers.h"

namespace sim {

std::string editObjects(Scene &scene, const CommandArgs &) {
  std::vector<std::uint64_t> selection;
  for (std::uint64_t id : scene.selection) {
    const Item *item = scene.find(id);
    std::uint64_t chosen = item != nullptr && item->kind == Kind::Bone ? item->object : id;
    if (scene.find(chosen) == nullptr) continue;
    if (std::find(selection.begin(), selection.end(), chosen) == selection.end()) selection.push_back(chosen);
  }
  scene.select(selection);
  scene.editMode = EditMode::Objects;
  return {};
}

std::string editBones(Scene &scene, const CommandArgs &) {
  scene.editMode = EditMode::Bones;
  return {};
}

std::string editLights(Scene &scene, const CommandArgs &) {
  scene.editMode = EditMode::Lights;
  return {};
}

std::string editCameras(Scene &scene, const CommandArgs &) {
  scene.editMode = EditMode::Cameras;
  return {};
}

}  // namespace sim
