#include "clone/clone_branch.h"

#include "clone/bone_creation.h"
#include "naming/item_id_text.h"
#include "transfer/ik_transfer.h"
#include "transfer/transfer_properties.h"

namespace tarvelo {
namespace {

// The first bone among parent's children from child on (child included).
ItemId boneFrom(const ItemInfoService &items, ItemId parent, ItemId child) noexcept {
  while (child != nullptr && itemKind(child) != ITEM_KIND_BONE) child = items.nextChild(parent, child);
  return child;
}

// Calls visit for root and every bone reached from it through bones,
// depth first, in the host's child order, while visit gives true; false
// when it gave false.  A loop, not a recursion, so that a chain of any
// length costs no stack.
template <class Visit>
bool visitBranchBones(const ItemInfoService &items, ItemId root, Visit visit) noexcept {
  if (!visit(root)) return false;
  ItemId bone = boneFrom(items, root, items.firstChild(root));
  while (bone != nullptr) {
    if (!visit(bone)) return false;
    ItemId next = boneFrom(items, bone, items.firstChild(bone));
    while (next == nullptr && bone != root) {
      const ItemId parent = items.parentOf(bone);
      next = boneFrom(items, parent, items.nextChild(parent, bone));
      bone = parent;
    }
    bone = next;
  }
  return true;
}

// The first child of parent, in the host's child order, that is selected;
// 0 when none is.
ItemId findSelectedChild(const RunContext &run, ItemId parent) noexcept {
  for (ItemId child = run.itemInfo->firstChild(parent); child != nullptr;
       child = run.itemInfo->nextChild(parent, child)) {
    if (run.interfaceInfo->itemUiFlags(child) & ITEM_UI_SELECTED) return child;
  }
  return nullptr;
}

}  // namespace

ItemId findNewBone(const RunContext &run, ItemId parent) noexcept {
  const InterfaceInfoService &ui = *run.interfaceInfo;
  const ItemId *selection = ui.selectedItems;
  const ItemId only = selection != nullptr && selection[0] != nullptr && selection[1] == nullptr ? selection[0] : nullptr;
  if (only != nullptr && run.itemInfo->parentOf(only) == parent && (ui.itemUiFlags(only) & ITEM_UI_SELECTED))
    return only;
  return findSelectedChild(run, parent);
}

bool enterBranchBones(RunContext &run, ItemId rootSource) noexcept {
  BranchClones &branch = run.branchClones;
  return visitBranchBones(*run.itemInfo, rootSource, [&](ItemId bone) { return branch.addBone(bone); }) &&
         branch.completeBones();
}

void cloneBranch(const CommandSink &sink, RunContext &run, ItemId sourceParent) noexcept {
  const ItemInfoService &items = *run.itemInfo;
  ++run.depth;
  for (ItemId child = items.firstChild(sourceParent); child != nullptr; child = items.nextChild(sourceParent, child)) {
    if (itemKind(child) != ITEM_KIND_BONE) continue;
    createChildClone(sink, run, child);
    const ItemId clone = findNewBone(run, run.cloneStack[run.depth - 1]);
    run.cloneStack[run.depth] = clone;
    if (clone == nullptr) break;
    run.branchClones.recordClone(child, clone);
    transferProperties(sink, run, child, clone);
    if (run.depth <= kMaxWalkDepth) cloneBranch(sink, run, child);
  }
  --run.depth;
}

void sendWaitingLinks(const CommandSink &sink, RunContext &run) noexcept {
  run.branchClones.resolveWaitingLinks();
  for (const WaitingLink &link : run.branchClones.waitingLinks()) {
    selectItem(sink, link.clone);
    sendLinkLine(sink, link.kind, link.linked);
  }
}

}  // namespace tarvelo
