// "Scene Objects 4": the scene's vertex maps.  The scene keeps weight maps
// only, so every other map type has none.
#include "sim/host_state.h"
#include "sim/services/services.h"

namespace sim {

namespace {

int vmapCount(std::uint32_t type) {
  if (type != VMAP_WEIGHT) return 0;
  return static_cast<int>(currentHost().scene.weightMaps.size());
}

const char *vmapName(std::uint32_t type, int index) {
  const std::vector<std::string> &maps = currentHost().scene.weightMaps;
  if (type != VMAP_WEIGHT || index < 0 || static_cast<std::size_t>(index) >= maps.size()) return nullptr;
  return maps[static_cast<std::size_t>(index)].c_str();
}

SceneObjectsService gSceneObjects = {vmapCount, vmapName};

}  // namespace

SceneObjectsService *sceneObjectsService() { return &gSceneObjects; }

}  // namespace sim
