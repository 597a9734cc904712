// The motion of a source bone carried to its clone: channel values as
// keys, the active and unaffected-by-IK switches, pivot and limits.
#ifndef TARVELO_TRANSFER_MOTION_TRANSFER_H
#define TARVELO_TRANSFER_MOTION_TRANSFER_H

#include "host/command_sink.h"
#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// The source's nine channel values at the current time become keys of the
// clone (mirrored in X Mirror); "ItemActive 1" and "UnaffectedByIK" follow
// the source's flags, set ones only, since a new bone starts inactive and
// affected by IK; then copyPivot and copyLimits.  The clone must be the
// selected item.
void copyMotion(const CommandSink &sink, const RunContext &run, ItemId source, ItemId clone) noexcept;

}  // namespace tarvelo

#endif
