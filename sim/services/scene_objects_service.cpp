// "Scene Objects 4": the scene's vertex maps.  The scene keeps weight maps
// only, so every other map type has none.  The maps are listed in the
// order of Scene::weightMapName: each object's in object order, then the
// scene's own.
#include "sim/services/host_state.h"
#include "sim/services/services.h"
#include "sim/slots/unexpected_call.h"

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

SceneObjectsService gSceneObjects = {
    .numObjects = Unexpected<"Scene Objects 4: numObjects">{},
    .filename = Unexpected<"Scene Objects 4: filename">{},
    .maxLayers = Unexpected<"Scene Objects 4: maxLayers">{},
    .layerExists = Unexpected<"Scene Objects 4: layerExists">{},
    .pivotPoint = Unexpected<"Scene Objects 4: pivotPoint">{},
    .layerMesh = Unexpected<"Scene Objects 4: layerMesh">{},
    .vmapCount = vmapCount,
    .vmapName = vmapName,
    .vmapDim = Unexpected<"Scene Objects 4: vmapDim">{},
    .vmapType = Unexpected<"Scene Objects 4: vmapType">{},
    .layerName = Unexpected<"Scene Objects 4: layerName">{},
    .layerVis = Unexpected<"Scene Objects 4: layerVis">{},
    .userName = Unexpected<"Scene Objects 4: userName">{},
    .refName = Unexpected<"Scene Objects 4: refName">{},
};

}  // namespace

SceneObjectsService *sceneObjectsService() { return &gSceneObjects; }

}  // namespace sim
