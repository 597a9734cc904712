/*
 * Clones a branch parent first: each clone goes into the cloneStack slot of its depth, where the
 * recursive call finds it as parent and the next sibling overwrites it.
 */
#include "clone/clone_branch.h"

#include "clone/bone_creation.h"
#include "clone/find_selected_child.h"
#include "naming/item_id_text.h"
#include "transfer/transfer_properties.h"

namespace tarvelo {

void cloneBranch(const CommandSink &sink, RunContext &run, ItemId sourceParent) noexcept {
  const ItemInfoService &items = *run.itemInfo;
  ++run.depth;
  for (ItemId child = items.firstChild(sourceParent); child != nullptr; child = items.nextChild(sourceParent, child)) {
    if (itemKind(child) != ITEM_KIND_BONE) continue;
    createChildClone(sink, run, child);
    const ItemId clone = findSelectedChild(run, run.cloneStack[run.depth - 1]);
    run.cloneStack[run.depth] = clone;
    if (clone == nullptr) break;
    transferProperties(sink, run, child, clone);
    // At depth 511 the walk still descends and fills slot 512; at 512 it stops.
    if (run.depth <= kMaxWalkDepth) cloneBranch(sink, run, child);
  }
  --run.depth;
}

}  // namespace tarvelo
