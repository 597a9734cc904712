// The IK links and switches of a source bone, its controllers and
// stiffness, path alignment and axis locks, carried to its clone.
#ifndef TARVELO_TRANSFER_IK_TRANSFER_H
#define TARVELO_TRANSFER_IK_TRANSFER_H

#include "host/command_sink.h"
#include "host/item_id.h"
#include "run/branch_clones.h"
#include "run/run_context.h"

namespace tarvelo {

// "TargetItem " and "GoalItem " link the clone to the source's target and
// goal, or to copies of them (resolveLinkedItem).  A target or goal that is
// a bone of the branch gives the link to its clone instead: at once when
// that clone is made, else the link waits in run.branchClones for the end
// of the walk.  Only a source with a goal sends the IK switches and the
// goal strength, also when its goal link waits.  Then copyControllers
// and the run's axisLockCopier.  The clone must be the selected item; it
// is the selected item again on return, whatever copies were made.
void copyIkSettings(const CommandSink &sink, RunContext &run, ItemId source, ItemId clone) noexcept;

// Sends "TargetItem " or "GoalItem " with the item, for the selected bone.
void sendLinkLine(const CommandSink &sink, LinkKind kind, ItemId item) noexcept;

}  // namespace tarvelo

#endif
