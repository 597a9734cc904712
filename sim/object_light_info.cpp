// "LW Object Info 4" and "LW Light Info 3": point counts of objects and
// types of lights.  Other items, and unknown identifiers, give 0.
#include "sim/handles.h"
#include "sim/host_state.h"
#include "sim/services.h"

namespace sim {

namespace {

const Item *itemOfKind(ItemId item, Kind kind) {
  const Item *found = currentHost().scene.find(fromItemId(item));
  return found != nullptr && found->kind == kind ? found : nullptr;
}

int pointCount(ItemId object) {
  const Item *found = itemOfKind(object, Kind::Object);
  return found == nullptr ? 0 : found->pointCount;
}

int lightType(ItemId light) {
  const Item *found = itemOfKind(light, Kind::Light);
  return found == nullptr ? 0 : found->lightType;
}

ObjectInfoService gObjectInfo = {pointCount};
LightInfoService gLightInfo = {lightType};

}  // namespace

ObjectInfoService *objectInfoService() { return &gObjectInfo; }
LightInfoService *lightInfoService() { return &gLightInfo; }

}  // namespace sim
