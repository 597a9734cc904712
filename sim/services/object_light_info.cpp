// "LW Object Info 4" and "LW Light Info 3": point counts of objects and
// types of lights.  Other items, and unknown identifiers, give 0.
#include "sim/services/item_lookup.h"
#include "sim/services/services.h"
#include "sim/slots/unexpected_call.h"

namespace sim {

namespace {

// Only pointCount reads the scene. Its kindField instance looks the item up, checks that it is an
// object and returns the member: an object with 8 points gives 8, while a light's identifier gives
// 0. The other slots report their own name and return a zero value of the slot's type, so a
// plug-in that calls one gets an answer but leaves a trace.
ObjectInfoService gObjectInfo = {
    .filename = Unexpected<"LW Object Info 4: filename">{},
    .pointCount = kindField<Kind::Object, &Item::pointCount>,
    .numPolygons = Unexpected<"LW Object Info 4: numPolygons">{},
    .shadowOpts = Unexpected<"LW Object Info 4: shadowOpts">{},
    .dissolve = Unexpected<"LW Object Info 4: dissolve">{},
    .meshInfo = Unexpected<"LW Object Info 4: meshInfo">{},
    .flags = Unexpected<"LW Object Info 4: flags">{},
    .fog = Unexpected<"LW Object Info 4: fog">{},
    .dispMap = Unexpected<"LW Object Info 4: dispMap">{},
    .clipMap = Unexpected<"LW Object Info 4: clipMap">{},
    .patchLevel = Unexpected<"LW Object Info 4: patchLevel">{},
    .metaballRes = Unexpected<"LW Object Info 4: metaballRes">{},
    .boneSource = Unexpected<"LW Object Info 4: boneSource">{},
    .morphTarget = Unexpected<"LW Object Info 4: morphTarget">{},
    .morphAmount = Unexpected<"LW Object Info 4: morphAmount">{},
    .edgeOpts = Unexpected<"LW Object Info 4: edgeOpts">{},
    .edgeColor = Unexpected<"LW Object Info 4: edgeColor">{},
    .subdivOrder = Unexpected<"LW Object Info 4: subdivOrder">{},
    .polygonSize = Unexpected<"LW Object Info 4: polygonSize">{},
    .excluded = Unexpected<"LW Object Info 4: excluded">{},
};

// lightType goes through the same look-up with Kind::Light, so a camera or an unknown identifier
// gives 0. A 0 therefore does not show by itself that the item is a light.
LightInfoService gLightInfo = {
    .ambient = Unexpected<"LW Light Info 3: ambient">{},
    .lightType = kindField<Kind::Light, &Item::lightType>,
    .color = Unexpected<"LW Light Info 3: color">{},
    .shadowType = Unexpected<"LW Light Info 3: shadowType">{},
    .coneAngles = Unexpected<"LW Light Info 3: coneAngles">{},
    .flags = Unexpected<"LW Light Info 3: flags">{},
    .range = Unexpected<"LW Light Info 3: range">{},
    .falloff = Unexpected<"LW Light Info 3: falloff">{},
    .projImage = Unexpected<"LW Light Info 3: projImage">{},
    .shadMapSize = Unexpected<"LW Light Info 3: shadMapSize">{},
    .shadMapAngle = Unexpected<"LW Light Info 3: shadMapAngle">{},
    .shadMapFuzz = Unexpected<"LW Light Info 3: shadMapFuzz">{},
    .quality = Unexpected<"LW Light Info 3: quality">{},
    .rawColor = Unexpected<"LW Light Info 3: rawColor">{},
    .intensity = Unexpected<"LW Light Info 3: intensity">{},
};

}  // namespace

// The tables hold functions and no scene data, so the pointers returned here need no refresh when
// the scene changes.
ObjectInfoService *objectInfoService() { return &gObjectInfo; }
LightInfoService *lightInfoService() { return &gLightInfo; }

}  // namespace sim
