/*
 * Walks the parent's children through the item table and tests each one's selected bit through the
 * interface record.
 */
#include "clone/find_selected_child.h"

namespace tarvelo {

ItemId findSelectedChild(const RunContext &run, ItemId parent) noexcept {
  for (ItemId child = run.itemInfo->firstChild(parent); child != nullptr;
       child = run.itemInfo->nextChild(parent, child)) {
    if (run.interfaceInfo->itemUiFlags(child) & ITEM_UI_SELECTED) return child;
  }
  return nullptr;
}

}  // namespace tarvelo
