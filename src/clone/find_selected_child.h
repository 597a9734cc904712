// Recognising a bone that a command has just added.
#ifndef TARVELO_CLONE_FIND_SELECTED_CHILD_H
#define TARVELO_CLONE_FIND_SELECTED_CHILD_H

#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// The first child of parent, in the host's child order, that is selected;
// 0 when none is.
ItemId findSelectedChild(const RunContext &run, ItemId parent) noexcept;

}  // namespace tarvelo

#endif
