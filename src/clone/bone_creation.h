// Making one clone bone with Layout commands, and selecting an item by one.
//
// A new bone is the selected item once its creation line has been
// evaluated; the caller finds it with findNewBone.  When the line
// cannot be sent (no name, no memory for it, or a name holding a line
// break, which sendCommand refuses), the parent is selected alone instead,
// so that the caller finds no selected child and takes the clone as not
// made.  The source or an older clone is thus never taken for the new one.
#ifndef TARVELO_CLONE_BONE_CREATION_H
#define TARVELO_CLONE_BONE_CREATION_H

#include "host/command_sink.h"
#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// Sends "SelectItem " and the item's eight hexadecimal digits, as the walk
// and the copies of linked items do before every command meant for that
// item.
void selectItem(const CommandSink &sink, ItemId item) noexcept;

// Adds the clone of rootSource as a child of rootParent: under an object
// (kind 1) by "EditObjects" and "AddBone ", under anything else by
// "SelectItem " of the parent and "AddChildBone ".
void createRootClone(const CommandSink &sink, RunContext &run, ItemId rootParent, ItemId rootSource) noexcept;

// Adds the clone of source as a child of run.cloneStack[run.depth - 1].
void createChildClone(const CommandSink &sink, RunContext &run, ItemId source) noexcept;

}  // namespace tarvelo

#endif
