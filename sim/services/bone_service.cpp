// "LW Bone Info 3" and 5: the bones' own settings.  Items that are not
// bones, and identifiers that name no item, give 0 or zeros.
#include <algorithm>

#include "sim/services/item_lookup.h"
#include "sim/services/services.h"
#include "sim/slots/unexpected_call.h"

namespace sim {

namespace {

// A null result stands for an unknown identifier as well as for an item of another kind, so one
// null test in each function below covers both.
const Item *boneOf(ItemId bone) { return itemOfKind(bone, Kind::Bone); }

// Either destination may be null and is then skipped, so a caller can ask for one half of the
// pair.
void writePair(const std::array<double, 2> &pair, double *first, double *second) {
  if (first != nullptr) *first = pair[0];
  if (second != nullptr) *second = pair[1];
}

// Code 1 gives the rest position, 5 the rest rotation in radians.
void restParam(ItemId bone, int code, double out[3]) {
  const Item *found = boneOf(bone);
  Vec3 value{};
  // A code other than these two leaves value at zero, and those zeros are still written to out, so
  // a caller never keeps stale numbers.
  if (found != nullptr && code == ITEM_PARAM_POSITION) value = found->restPosition;
  if (found != nullptr && code == ITEM_PARAM_ROTATION) value = found->restRotation;
  if (out != nullptr) std::copy(value.begin(), value.end(), out);
}

void rangeLimits(ItemId bone, double *min, double *max) {
  const Item *found = boneOf(bone);
  // The limits are two separate fields, packed here as minimum then maximum; the pairs that
  // jointComp and muscleFlex pass on are stored ready made.
  writePair(found == nullptr ? std::array<double, 2>{} : std::array<double, 2>{found->rangeMin, found->rangeMax},
            min, max);
}

// Null means no such bone or no map set. The text belongs to the scene's item, so the pointer
// holds only while that string stays unchanged.
const char *weightMapName(ItemId bone) {
  const Item *found = boneOf(bone);
  return found == nullptr || !found->weightMap ? nullptr : found->weightMap->c_str();
}

void jointComp(ItemId bone, double *own, double *parent) {
  const Item *found = boneOf(bone);
  writePair(found == nullptr ? std::array<double, 2>{} : found->jointComp, own, parent);
}

void muscleFlex(ItemId bone, double *own, double *parent) {
  const Item *found = boneOf(bone);
  writePair(found == nullptr ? std::array<double, 2>{} : found->muscleFlex, own, parent);
}

// One table answers for both versions: the version 5 members sit in v5, after the members that
// version 3 callers read.
BoneInfoService gBoneInfo = {
    .boneFlags = kindField<Kind::Bone, &Item::boneFlags>,
    .restParam = restParam,
    .restLength = kindField<Kind::Bone, &Item::restLength>,
    .rangeLimits = rangeLimits,
    .weightMapName = weightMapName,
    .boneStrength = kindField<Kind::Bone, &Item::strength>,
    .falloff = Unexpected<"LW Bone Info: falloff">{},
    .jointComp = jointComp,
    .muscleFlex = muscleFlex,
    .v5 = {
        .boneType = kindField<Kind::Bone, &Item::boneType>,
        .twist = kindField<Kind::Bone, &Item::twist>,
        .transform = Unexpected<"LW Bone Info 5: transform">{},
        .muscleBulge = Unexpected<"LW Bone Info 5: muscleBulge">{},
        .muscleBulgeMap = Unexpected<"LW Bone Info 5: muscleBulgeMap">{},
        .displacementMap = Unexpected<"LW Bone Info 5: displacementMap">{},
    },
};

}  // namespace

BoneInfoService *boneInfoService() { return &gBoneInfo; }

}  // namespace sim
