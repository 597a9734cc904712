// "LW Item Info 3" and 5: the item lists, the hierarchy and the items'
// motion and IK properties.  Every function answers 0 or zeros for an
// identifier that names no item.
#include <algorithm>
#include <optional>

#include "sim/scene/world_position.h"
#include "sim/services/handles.h"
#include "sim/services/host_state.h"
#include "sim/services/item_lookup.h"
#include "sim/services/services.h"
#include "sim/slots/unexpected_call.h"

namespace sim {

namespace {

// Asks for the live host on each call, so the fixed tables below never hold on to one particular
// scene.
Scene &scene() { return currentHost().scene; }

// A null array is skipped, so a caller of itemLimits may ask for the minimum or the maximum alone.
void writeVec(const Vec3 &v, double out[3]) {
  if (out != nullptr) std::copy(v.begin(), v.end(), out);
}

// Parameter codes 1, 5 and 6 select position, rotation and scale settings.
const AxisSettings *axisSettings(const Item &item, int code) {
  // Codes without such settings, the pivot and world codes among them, give nullptr, which the
  // callers below turn into zeros.
  switch (code) {
    case ITEM_PARAM_POSITION: return &item.axes[0];
    case ITEM_PARAM_ROTATION: return &item.axes[1];
    case ITEM_PARAM_SCALE: return &item.axes[2];
    default: return nullptr;
  }
}

// The item list of a type: objects, lights or cameras; bones have none.
std::optional<Kind> listKind(int type) {
  switch (type) {
    case ITEM_TYPE_OBJECT: return Kind::Object;
    case ITEM_TYPE_LIGHT: return Kind::Light;
    case ITEM_TYPE_CAMERA: return Kind::Camera;
    default: return std::nullopt;
  }
}

// Turns a scene search that found nothing into the null identifier that ends a plug-in's loop.
ItemId idOf(const Item *item) { return item == nullptr ? nullptr : toItemId(item->id); }

// The parent plays no part: the answer is the first item of that kind in the whole scene, and a
// type without a list gives nullptr.
ItemId firstItem(int type, ItemId /*parent*/) {
  std::optional<Kind> kind = listKind(type);
  return kind ? idOf(scene().firstOfKind(*kind)) : nullptr;
}

ItemId nextItem(ItemId item) {
  const Item *found = itemOf(item);
  // Bones are in no list that firstItem starts, so a bone ends the walk here; firstChild and
  // nextChild are the way to reach bones.
  if (found == nullptr || found->kind == Kind::Bone) return nullptr;
  return idOf(scene().nextOfKind(*found));
}

ItemId firstChild(ItemId item) {
  const Item *found = itemOf(item);
  return found == nullptr ? nullptr : idOf(scene().firstChild(*found));
}

ItemId nextChild(ItemId parent, ItemId child) {
  const Item *parentItem = itemOf(parent);
  const Item *childItem = itemOf(child);
  // Both identifiers must name items. The nullptr given otherwise looks to the caller like the end
  // of the children, so a walk stops instead of going on from an unknown place.
  if (parentItem == nullptr || childItem == nullptr) return nullptr;
  return idOf(scene().nextChild(*parentItem, *childItem));
}

// Converts the identifier stored in the item without looking up the item it names; targetOf and
// goalOf work the same way.
ItemId parentOf(ItemId item) {
  const Item *found = itemOf(item);
  return found == nullptr ? nullptr : toItemId(found->parent);
}

ItemId targetOf(ItemId item) {
  const Item *found = itemOf(item);
  return found == nullptr ? nullptr : toItemId(found->target);
}

ItemId goalOf(ItemId item) {
  const Item *found = itemOf(item);
  return found == nullptr ? nullptr : toItemId(found->goal);
}

// The text belongs to the item's own string, so the pointer is good only while the item exists and
// its name is unchanged. An unknown item gives nullptr, not an empty text.
const char *itemName(ItemId item) {
  const Item *found = itemOf(item);
  return found == nullptr ? nullptr : found->name.c_str();
}

void itemParam(ItemId item, int code, double time, double out[3]) {
  const Item *found = itemOf(item);
  // Starts as zeros and is written once at the end, so an unknown item or code still overwrites
  // whatever the caller's array held.
  Vec3 value{};
  if (found != nullptr) {
    switch (code) {
      case ITEM_PARAM_POSITION: value = itemPosition(*found, time); break;
      case ITEM_PARAM_ROTATION: value = itemRotation(*found, time); break;
      case ITEM_PARAM_SCALE: value = itemScale(*found, time); break;
      // The two pivot values are read straight from the item and ignore the time, unlike the other
      // cases.
      case ITEM_PARAM_PIVOT: value = found->pivotPosition; break;
      case ITEM_PARAM_PIVOT_ROTATION: value = found->pivotRotation; break;
      case ITEM_PARAM_WORLD_POSITION: value = worldPosition(scene(), *found, time); break;
      // worldAxes gives three vectors, indexed 0 for right, 1 for up and 2 for forward; each code
      // picks one of them.
      case ITEM_PARAM_WORLD_RIGHT: value = worldAxes(scene(), *found, time)[0]; break;
      case ITEM_PARAM_WORLD_UP: value = worldAxes(scene(), *found, time)[1]; break;
      case ITEM_PARAM_WORLD_FORWARD: value = worldAxes(scene(), *found, time)[2]; break;
      default: break;
    }
  }
  writeVec(value, out);
}

// Writes both arrays even when there are no settings, and returns the enabled value, or 0 in that
// case. Zeros in the arrays thus mean a limit only where the returned value says so.
unsigned itemLimits(ItemId item, int code, double min[3], double max[3]) {
  const Item *found = itemOf(item);
  const AxisSettings *axes = found == nullptr ? nullptr : axisSettings(*found, code);
  writeVec(axes ? axes->limits.min : Vec3{}, min);
  writeVec(axes ? axes->limits.max : Vec3{}, max);
  return axes ? axes->limits.enabled : 0;
}

void itemStiffness(ItemId item, int code, double out[3]) {
  const Item *found = itemOf(item);
  const AxisSettings *axes = found == nullptr ? nullptr : axisSettings(*found, code);
  writeVec(axes ? axes->stiffness : Vec3{}, out);
}

void itemControllers(ItemId item, int code, int out[3]) {
  const Item *found = itemOf(item);
  const AxisSettings *axes = found == nullptr ? nullptr : axisSettings(*found, code);
  // The controllers are ints, which writeVec cannot write, so the null check is made here.
  if (out == nullptr) return;
  for (int i = 0; i < 3; ++i) out[i] = axes ? axes->controllers[i] : 0;
}

unsigned axisLocks(ItemId item, int code) {
  const Item *found = itemOf(item);
  const AxisSettings *axes = found == nullptr ? nullptr : axisSettings(*found, code);
  return axes ? axes->locks : 0;
}

ChannelGroupId channelGroup(ItemId item) {
  const Item *found = itemOf(item);
  // The group is named by the low 32 bits of the item's identifier: 0x100000005 gives 5.
  // Identifiers that differ only in the higher bits would give the same group.
  return found == nullptr ? nullptr : toGroupId(static_cast<std::uint32_t>(found->id));
}

// Goal strength is not animated here: the same at every time.
double goalStrength(ItemId item) {
  const Item *found = itemOf(item);
  return found == nullptr ? 0.0 : found->goalStrength;
}

// Has the signature with a time that version 5's slot needs, and drops the time.
double goalStrengthAt(ItemId item, double /*time*/) { return goalStrength(item); }

// itemField returns the member's own type, so it cannot fill this slot directly; the wrapper
// converts the result to unsigned.
unsigned maxLookSteps(ItemId item) { return static_cast<unsigned>(itemField<&Item::maxLookSteps>(item)); }

// Both versions as the hosts that are asked for them give them: version 3
// with the untimed goal strength and, as hosts of builds 832 to 1291 do,
// the look steps and reliable distance at version 5's offsets.
ItemInfoService itemInfoTable(decltype(ItemInfoService::goalStrength) strength) {
  // Designated initialisers must keep the order in which the record declares its members. Each
  // Unexpected value converts to a function of its slot's signature, and the v5 part is filled for
  // version 3 too.
  ItemInfoService table = {
      .firstItem = firstItem,
      .nextItem = nextItem,
      .firstChild = firstChild,
      .nextChild = nextChild,
      .parentOf = parentOf,
      .targetOf = targetOf,
      .goalOf = goalOf,
      .type = Unexpected<"LW Item Info: type">{},
      .itemName = itemName,
      .itemParam = itemParam,
      .itemLimits = itemLimits,
      .getTag = Unexpected<"LW Item Info: getTag">{},
      .setTag = Unexpected<"LW Item Info: setTag">{},
      .channelGroup = channelGroup,
      .server = Unexpected<"LW Item Info: server">{},
      .serverFlags = Unexpected<"LW Item Info: serverFlags">{},
      .itemControllers = itemControllers,
      .itemFlags = itemField<&Item::flags>,
      .lookAhead = itemField<&Item::lookAhead>,
      .goalStrength = strength,
      .itemStiffness = itemStiffness,
      .axisLocks = axisLocks,
      .maxLookSteps = maxLookSteps,
      .reliableDistance = itemField<&Item::reliableDistance>,
      .v5 = {
          .goalObjective = Unexpected<"LW Item Info 5: goalObjective">{},
          .ikfkBlending = Unexpected<"LW Item Info 5: ikfkBlending">{},
          .ikInitialState = Unexpected<"LW Item Info 5: ikInitialState">{},
          .ikInitialStateFrame = Unexpected<"LW Item Info 5: ikInitialStateFrame">{},
          .ikSoft = Unexpected<"LW Item Info 5: ikSoft">{},
          .pole = Unexpected<"LW Item Info 5: pole">{},
          .sameItem = Unexpected<"LW Item Info 5: sameItem">{},
          .sameItemBlend = Unexpected<"LW Item Info 5: sameItemBlend">{},
          .sameItemBlendMethod = Unexpected<"LW Item Info 5: sameItemBlendMethod">{},
          .sameItemFlags = Unexpected<"LW Item Info 5: sameItemFlags">{},
      },
  };
  return table;
}

// The two tables differ only in the goal strength slot: the initialiser names the member whose
// signature fits that version, without or with a time.
ItemInfoService gItemInfo3 = itemInfoTable({.untimed = goalStrength});
ItemInfoService gItemInfo5 = itemInfoTable({.atTime = goalStrengthAt});

}  // namespace

// Both functions return the address of a static table, so repeated calls give the same pointer and
// the caller must not free it.
ItemInfoService *itemInfo3Service() { return &gItemInfo3; }
ItemInfoService *itemInfo5Service() { return &gItemInfo5; }

}  // namespace sim
