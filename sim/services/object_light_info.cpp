// "LW Object Info 4" and "LW Light Info 3": point counts of objects and
// types of lights.  Other items, and unknown identifiers, give 0.
#include "sim/services/item_lookup.h"
#include "sim/services/services.h"

namespace sim {

namespace {

ObjectInfoService gObjectInfo = {kindField<Kind::Object, &Item::pointCount>};
LightInfoService gLightInfo = {kindField<Kind::Light, &Item::lightType>};

}  // namespace

ObjectInfoService *objectInfoService() { return &gObjectInfo; }
LightInfoService *lightInfoService() { return &gLightInfo; }

}  // namespace sim
