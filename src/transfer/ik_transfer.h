// The IK links and switches of a source bone, its controllers and
// stiffness, path alignment and axis locks, carried to its clone.
#ifndef TARVELO_TRANSFER_IK_TRANSFER_H
#define TARVELO_TRANSFER_IK_TRANSFER_H

#include "host/command_sink.h"
#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// "TargetItem " and "GoalItem " link the clone to the source's target and
// goal, or to copies of them (resolveLinkedItem); only a source with a
// goal sends the IK switches and the goal strength.  Then copyControllers
// and the run's axisLockCopier.  The clone must be the selected item; it
// is the selected item again on return, whatever copies were made.
void copyIkSettings(const CommandSink &sink, RunContext &run, ItemId source, ItemId clone) noexcept;

}  // namespace tarvelo

#endif
