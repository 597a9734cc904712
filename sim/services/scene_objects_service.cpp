// "Scene Objects 4": the scene's vertex maps.  The scene keeps weight maps
// only, so every other map type has none.  The maps are listed in the
// order of Scene::weightMapName: each object's in object order, then the
// scene's own.
#include "sim/host_state.h"
#include "sim/services/services.h"

namespace sim {

namespace {

int vmapCount(std::uint32_t type) {
  if (type != VMAP_WEIGHT) return 0;
  return static_cast<int>(currentHost().scene.weightMapCount());
}

const char *vmapName(std::uint32_t type, int index) {
  if (type != VMAP_WEIGHT || index < 0) return nullptr;
  const std::string *name = currentHost().scene.weightMapName(static_cast<std::size_t>(index));
  return name == nullptr ? nullptr : name->c_str();
}

SceneObjectsService gSceneObjects = {vmapCount, vmapName};

}  // namespace

SceneObjectsService *sceneObjectsService() { return &gSceneObjects; }

}  // namespace sim
