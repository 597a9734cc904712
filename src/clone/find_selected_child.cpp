/*
 * Finds a selected child of a given parent, trying the head of the host's selection list first and
 * walking the parent's children only when that entry does not qualify.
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

ItemId findNewBone(const RunContext &run, ItemId parent) noexcept {
  const InterfaceInfoService &ui = *run.interfaceInfo;
  // A missing list is treated like a null first entry: both lead to the walk below.
  const ItemId first = ui.selectedItems != nullptr ? ui.selectedItems[0] : nullptr;
  if (first != nullptr && run.itemInfo->parentOf(first) == parent && (ui.itemUiFlags(first) & ITEM_UI_SELECTED) &&
      !run.branchClones.isClone(first))
    return first;
  return findSelectedChild(run, parent);
}

}  // namespace tarvelo
