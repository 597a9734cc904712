// "LW Interface Info 3", 4 and 7: the interface state and per-item
// interface flags.  One record serves all three names; its data fields are
// copied from the scene whenever the scene may have changed.
#include <algorithm>

#include "sim/services/handles.h"
#include "sim/host_state.h"
#include "sim/services/item_lookup.h"
#include "sim/services/services.h"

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
  reportServiceCall(currentHost(), {.kind = ServiceCall::Kind::SetItemColor,
                                    .given = found != nullptr, .item = fromItemId(item), .color = color});
}

}  // namespace

void bindInterfaceFunctions(InterfaceInfoService &record) {
  record.itemUiFlags = itemUiFlags;
  record.itemVisibility = itemField<&Item::visibility>;
  record.itemColor = itemField<&Item::color>;
  record.setItemColor = setItemColor;
}

void refreshInterface(HostState &host) {
  const Scene &scene = host.scene;
  host.selectedItems.clear();
  for (std::uint64_t id : scene.selection) host.selectedItems.push_back(toItemId(id));
  host.selectedItems.push_back(nullptr);
  host.interfaceInfo.currentTime = scene.time;
  host.interfaceInfo.selectedItems = host.selectedItems.data();
  host.interfaceInfo.dynamicUpdate = scene.dynamicUpdate;
  host.interfaceInfo.generalFlags =
      (scene.parentInPlace ? unsigned{GENERAL_PARENT_IN_PLACE} : 0u) | (scene.ikEnabled ? unsigned{GENERAL_IK_ENABLED} : 0u);
}

}  // namespace sim
