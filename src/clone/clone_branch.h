// The depth-first walk over the bones below a source bone.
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

// Clones every bone child of sourceParent under the clone in
// run.cloneStack[run.depth], gives each clone its child's properties
// (transferProperties), then clones each child's own branch, in the
// host's child order.  When a clone is not found after its creation, the rest of
// that sibling group is skipped.  run.depth is as before on return.
void cloneBranch(const CommandSink &sink, RunContext &run, ItemId sourceParent) noexcept;

}  // namespace tarvelo

#endif
