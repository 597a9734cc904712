// Looking up the item that a plug-in names, for the service tables.
//
// A host answers 0 or zeros for an identifier that names no item, or an
// item of the wrong kind, rather than crash; every service function goes
// through these look-ups so that the rule holds in one place.
#ifndef TARVELO_SIM_ITEM_LOOKUP_H
#define TARVELO_SIM_ITEM_LOOKUP_H

#include <type_traits>

#include "host/item_id.h"
#include "sim/scene/scene.h"
#include "sim/services/handles.h"
#include "sim/services/host_state.h"

namespace sim {

// The item in the live host's scene, or nullptr.
inline Item *itemOf(ItemId item) { return currentHost().scene.find(fromItemId(item)); }

// The item if it is of that kind, else nullptr.
inline const Item *itemOfKind(ItemId item, Kind kind) {
  const Item *found = itemOf(item);
  return found != nullptr && found->kind == kind ? found : nullptr;
}

// A plain property of an item, read as a service function: value-initialised
// (0) when the identifier names no item.  Instances serve directly as entries
// of the C service tables.
template <auto Member>
std::remove_cvref_t<decltype(std::declval<Item>().*Member)> itemField(ItemId item) {
  const Item *found = itemOf(item);
  return found == nullptr ? decltype(itemField<Member>(item)){} : found->*Member;
}

// The same for properties that only items of one kind have.
template <Kind kind, auto Member>
std::remove_cvref_t<decltype(std::declval<Item>().*Member)> kindField(ItemId item) {
  const Item *found = itemOfKind(item, kind);
  return found == nullptr ? decltype(kindField<kind, Member>(item)){} : found->*Member;
}

}  // namespace sim

#endif
