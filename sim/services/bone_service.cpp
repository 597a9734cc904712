// "LW Bone Info 3" and 5: the bones' own settings.  Items that are not
// bones, and identifiers that name no item, give 0 or zeros.
#include <algorithm>

#include "sim/services/item_lookup.h"
#include "sim/services/services.h"

namespace sim {

namespace {

const Item *boneOf(ItemId bone) { return itemOfKind(bone, Kind::Bone); }

void writePair(const std::array<double, 2> &pair, double *first, double *second) {
  if (first != nullptr) *first = pair[0];
  if (second != nullptr) *second = pair[1];
}

// Code 1 gives the rest position, 5 the rest rotation in radians.
void restParam(ItemId bone, int code, double out[3]) {
  const Item *found = boneOf(bone);
  Vec3 value{};
  if (found != nullptr && code == ITEM_PARAM_POSITION) value = found->restPosition;
  if (found != nullptr && code == ITEM_PARAM_ROTATION) value = found->restRotation;
  if (out != nullptr) std::copy(value.begin(), value.end(), out);
}

void rangeLimits(ItemId bone, double *min, double *max) {
  const Item *found = boneOf(bone);
  writePair(found == nullptr ? std::array<double, 2>{} : std::array<double, 2>{found->rangeMin, found->rangeMax},
            min, max);
}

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

BoneInfoService gBoneInfo = {
    kindField<Kind::Bone, &Item::boneFlags>,
    restParam,
    kindField<Kind::Bone, &Item::restLength>,
    kindField<Kind::Bone, &Item::strength>,
    kindField<Kind::Bone, &Item::twist>,
    rangeLimits,
    weightMapName,
    jointComp,
    muscleFlex,
    kindField<Kind::Bone, &Item::boneType>,
};

}  // namespace

BoneInfoService *boneInfoService() { return &gBoneInfo; }

}  // namespace sim
