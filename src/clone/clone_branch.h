// The depth-first walk over the bones below a source bone: how it knows a
// bone it has just added, and what the run knows of the branch it walks.
#ifndef TARVELO_CLONE_CLONE_BRANCH_H
#define TARVELO_CLONE_CLONE_BRANCH_H

#include <cstdint>

#include "host/command_sink.h"
#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// The walk goes one level further down only from depths up to this one, so
// it writes at most cloneStack slot kMaxWalkDepth + 1.
inline constexpr std::int32_t kMaxWalkDepth = 511;

// The bone just added under parent: the first selected child of parent in
// the host's order (0 when none is selected).  The host leaves the new
// bone selected alone, so a selection (read afresh) of one item that is a
// child of parent with the selected flag is that child, found without the
// walk over parent's children: a bone with many cloned children does not
// cost a walk over all of them per child.  Any other selection is
// answered by the walk.
ItemId findNewBone(const RunContext &run, ItemId parent) noexcept;

// Enters the bones of the branch of rootSource into run.branchClones, in
// one walk over them: rootSource and every bone reached from it through
// bones, at any depth (also below the walk's limit, whose bones get no
// clone).  Reads the scene only; false when memory ran out, with nothing
// left allocated.
bool enterBranchBones(RunContext &run, ItemId rootSource) noexcept;

// Clones every bone child of sourceParent under the clone in
// run.cloneStack[run.depth], records each clone in run.branchClones as
// soon as it is found, gives it its child's properties
// (transferProperties), then clones each child's own branch, in the
// host's child order.  When a clone is not found after its creation, the
// rest of that sibling group is skipped.  run.depth is as before on return.
void cloneBranch(const CommandSink &sink, RunContext &run, ItemId sourceParent) noexcept;

// Sends the links that waited for clones, in the order they were met:
// "SelectItem " of the clone bone, then its link line to the linked bone's
// clone, or to the linked bone itself when it got none.
void sendWaitingLinks(const CommandSink &sink, RunContext &run) noexcept;

}  // namespace tarvelo

#endif
