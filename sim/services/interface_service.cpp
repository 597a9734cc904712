// "LW Interface Info 3", 4 and 7: the interface state and per-item
// interface flags.  Each name has a record of its version's layout; their
// data fields are copied from the scene whenever the scene may have
// changed.
#include <algorithm>

#include "sim/services/handles.h"
#include "sim/services/host_state.h"
#include "sim/services/item_lookup.h"
#include "sim/services/services.h"
#include "sim/slots/unexpected_call.h"

namespace sim {

namespace {

unsigned itemUiFlags(ItemId item) {
  const Item *found = itemOf(item);
  if (found == nullptr) return 0;
  const std::vector<std::uint64_t> &selection = currentHost().scene.selection;
  unsigned flags = 0;
  if (std::find(selection.begin(), selection.end(), found->id) != selection.end()) flags |= ITEM_UI_SELECTED;
  if (found->locked) flags |= ITEM_UI_LOCKED;
  return flags;
}

void setItemColor(ItemId item, int color) {
  Item *found = itemOf(item);
  if (found != nullptr) found->color = color;
  reportServiceCall(currentHost(), [&] {
    return ServiceCall{
        .kind = ServiceCall::Kind::SetItemColor, .given = found != nullptr, .item = fromItemId(item), .color = color};
  });
}

// The user level the host reports; the plug-in never reads it.
constexpr int kAlertLevel = 2;

}  // namespace

// The data fields start cleared; refreshInterface fills those that follow
// the scene.
InterfaceInfoService interfaceRecord(int version) {
  InterfaceInfoService record{};
  record.itemUiFlags = itemUiFlags;
  record.schemaPos = Unexpected<"LW Interface Info: schemaPos">{};
  record.itemVisibility = itemField<&Item::visibility>;
  record.itemColor = itemField<&Item::color>;
  if (version == 3) {
    record.v3.alertLevel = kAlertLevel;
    return record;
  }
  // Version 7 begins with version 4's members.
  record.v7.setItemColor = setItemColor;
  record.v7.setItemColorCustom = Unexpected<"LW Interface Info: setItemColorCustom">{};
  record.v7.alertLevel = kAlertLevel;
  if (version == 7) {
    record.v7.defaultItemTypeColor = Unexpected<"LW Interface Info 7: defaultItemTypeColor">{};
    record.v7.itemColorRgba = Unexpected<"LW Interface Info 7: itemColorRgba">{};
    record.v7.itemIconScale = Unexpected<"LW Interface Info 7: itemIconScale">{};
  }
  return record;
}

void refreshInterface(HostState &host) {
  const Scene &scene = host.scene;
  host.selectedItems.clear();
  for (std::uint64_t id : scene.selection) host.selectedItems.push_back(toItemId(id));
  host.selectedItems.push_back(nullptr);
  const unsigned generalFlags = (scene.parentInPlace ? unsigned{GENERAL_PARENT_IN_PLACE} : 0u) |
                                (scene.ikEnabled ? unsigned{GENERAL_IK_ENABLED} : 0u);
  for (InterfaceInfoService &record : host.interfaceInfo) {
    record.currentTime = scene.time;
    record.selectedItems = host.selectedItems.data();
    record.dynamicUpdate = scene.dynamicUpdate;
    record.generalFlags = generalFlags;
  }
}

}  // namespace sim
