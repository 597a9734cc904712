// Recognising a bone that a command has just added.
#ifndef TARVELO_CLONE_FIND_SELECTED_CHILD_H
#define TARVELO_CLONE_FIND_SELECTED_CHILD_H

#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// The first child of parent, in the host's child order, that is selected;
// 0 when none is.
ItemId findSelectedChild(const RunContext &run, ItemId parent) noexcept;

// The bone just added under parent: the host leaves it selected, so the
// first entry of the selection (read afresh) when it is a child of parent,
// has the selected flag and is not a clone already made; else, as
// findSelectedChild finds it, by a walk over parent's children.  Taking it
// from the selection keeps a bone with many cloned children from costing
// a walk over all of them per child.
ItemId findNewBone(const RunContext &run, ItemId parent) noexcept;

}  // namespace tarvelo

#endif
