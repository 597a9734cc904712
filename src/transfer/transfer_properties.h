// Everything a clone takes from its source, in one place, so that the
// root clone and every clone of the walk get the same transfers in the
// same order.
#ifndef TARVELO_TRANSFER_TRANSFER_PROPERTIES_H
#define TARVELO_TRANSFER_TRANSFER_PROPERTIES_H

#include "host/command_sink.h"
#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// Copies the source's properties to its clone, which must be the selected
// item; it is the selected item again on return.
void transferProperties(const CommandSink &sink, RunContext &run, ItemId source, ItemId clone) noexcept;

}  // namespace tarvelo

#endif
