// "LW Item Info 3" and 5: the item lists, the hierarchy and the items'
// motion and IK properties.  Every function answers 0 or zeros for an
// identifier that names no item.
#include <algorithm>
#include <optional>

#include "sim/services/handles.h"
#include "sim/host_state.h"
#include "sim/services/item_lookup.h"
#include "sim/services/services.h"
#include "sim/scene/world_position.h"

namespace sim {

namespace {

Scene &scene() { return currentHost().scene; }

void writeVec(const Vec3 &v, double out[3]) {
  if (out != nullptr) std::copy(v.begin(), v.end(), out);
}

// Parameter codes 1, 5 and 6 select position, rotation and scale settings.
const AxisSettings *axisSettings(const Item &item, int code) {
  switch (code) {
    case ITEM_PARAM_POSITION: return &item.axes[0];
    case ITEM_PARAM_ROTATION: return &item.axes[1];
    case ITEM_PARAM_SCALE: return &item.axes[2];
    default: return nullptr;
  }
}

// The item list of a type: objects, lights or cameras; bones have none.
bool inList(const Item &item, int type) {
  switch (type) {
    case ITEM_TYPE_OBJECT: return item.kind == Kind::Object;
    case ITEM_TYPE_LIGHT: return item.kind == Kind::Light;
    case ITEM_TYPE_CAMERA: return item.kind == Kind::Camera;
    default: return false;
  }
}

int listType(Kind kind) {
  switch (kind) {
    case Kind::Object: return ITEM_TYPE_OBJECT;
    case Kind::Light: return ITEM_TYPE_LIGHT;
    case Kind::Camera: return ITEM_TYPE_CAMERA;
    default: return -1;
  }
}

// The first item after position `from` in creation order that passes `test`.
template <class Test>
ItemId firstFrom(std::size_t from, Test test) {
  const std::vector<Item> &items = scene().items;
  for (std::size_t i = from; i < items.size(); ++i)
    if (test(items[i])) return toItemId(items[i].id);
  return nullptr;
}

// Position of the item in creation order, or nothing.
std::optional<std::size_t> positionOf(ItemId item) {
  const Item *found = itemOf(item);
  if (found == nullptr) return std::nullopt;
  return static_cast<std::size_t>(found - scene().items.data());
}

ItemId firstItem(int type, ItemId /*parent*/) {
  return firstFrom(0, [type](const Item &item) { return inList(item, type); });
}

ItemId nextItem(ItemId item) {
  auto at = positionOf(item);
  if (!at) return nullptr;
  int type = listType(scene().items[*at].kind);
  if (type < 0) return nullptr;
  return firstFrom(*at + 1, [type](const Item &i) { return inList(i, type); });
}

ItemId firstChild(ItemId item) {
  std::uint64_t id = fromItemId(item);
  if (itemOf(item) == nullptr) return nullptr;
  return firstFrom(0, [id](const Item &i) { return i.parent == id; });
}

ItemId nextChild(ItemId parent, ItemId child) {
  auto at = positionOf(child);
  std::uint64_t id = fromItemId(parent);
  if (!at || id == 0 || scene().items[*at].parent != id) return nullptr;
  return firstFrom(*at + 1, [id](const Item &i) { return i.parent == id; });
}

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

const char *itemName(ItemId item) {
  const Item *found = itemOf(item);
  return found == nullptr ? nullptr : found->name.c_str();
}

void itemParam(ItemId item, int code, double time, double out[3]) {
  const Item *found = itemOf(item);
  Vec3 value{};
  if (found != nullptr) {
    switch (code) {
      case ITEM_PARAM_POSITION: value = itemPosition(*found, time); break;
      case ITEM_PARAM_ROTATION: value = itemRotation(*found, time); break;
      case ITEM_PARAM_SCALE: value = itemScale(*found, time); break;
      case ITEM_PARAM_PIVOT: value = found->pivotPosition; break;
      case ITEM_PARAM_PIVOT_ROTATION: value = found->pivotRotation; break;
      case ITEM_PARAM_WORLD_POSITION: value = worldPosition(scene(), *found, time); break;
      default: break;
    }
  }
  writeVec(value, out);
}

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
  return found == nullptr ? nullptr : toGroupId(static_cast<std::uint32_t>(found->id));
}

// Goal strength is not animated here: the same at every time.
double goalStrength(ItemId item, double /*time*/) {
  const Item *found = itemOf(item);
  return found == nullptr ? 0.0 : found->goalStrength;
}

ItemInfoService gItemInfo = {
    firstItem,  nextItem,    firstChild,   nextChild,      parentOf,       targetOf,     goalOf,
    itemName,   itemParam,   itemLimits,   itemStiffness,  itemControllers, axisLocks,   channelGroup,
    itemField<&Item::flags>, itemField<&Item::lookAhead>, itemField<&Item::reliableDistance>, goalStrength,
    itemField<&Item::maxLookSteps>,
};

}  // namespace

ItemInfoService *itemInfoService() { return &gItemInfo; }

}  // namespace sim
