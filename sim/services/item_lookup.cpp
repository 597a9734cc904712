/*
 * Resolves a plug-in's identifier against the live host's scene and treats an item of another kind
 * as absent.
 */
#include "sim/services/item_lookup.h"

#include "sim/services/handles.h"
#include "sim/services/host_state.h"

namespace sim {

Item *itemOf(ItemId item) { return currentHost().scene.find(fromItemId(item)); }

const Item *itemOfKind(ItemId item, Kind kind) {
  const Item *found = itemOf(item);
  return found != nullptr && found->kind == kind ? found : nullptr;
}

}  // namespace sim
