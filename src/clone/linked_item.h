// Targets and goals of a cloned bone: the same item, or a fresh copy of
// it when the run's options ask for one.
//
// Only null objects, lights and cameras are copied.  A copy is made by
// "Clone 1" on the source item, stands free (no parent), carries the
// source's world position and world rotation and its own scale as keys
// (clone/copy_keys.h: at every key time of a source with a parent, mirrored
// in X Mirror), its pivot and limits, and is named like a bone clone.
// Every copy leaves Layout in bone edit mode with the clone bone selected,
// so that the caller's link command acts on it.
#ifndef TARVELO_CLONE_LINKED_ITEM_H
#define TARVELO_CLONE_LINKED_ITEM_H

#include <cstdint>

#include "host/command_sink.h"
#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// The item the clone bone is to be linked to in place of linked: a copy
// when optionWord has optionMask (kOptionCopyTargets or kOptionCopyGoals)
// and linked is a null object, a light or a camera; linked itself
// otherwise.  A mesh object or a bone is never copied.
ItemId resolveLinkedItem(const CommandSink &sink, RunContext &run, ItemId linked, std::uint32_t optionMask,
                         ItemId cloneBone) noexcept;

// Copies source, of the item list hostType (ITEM_TYPE_*), and gives the
// copy; null when the copy cannot be found after "Clone 1", in which case
// nothing but the closing "EditBones" and "SelectItem " of the clone bone
// follows, so that no command meant for the copy acts on what the host
// left selected; the source itself is never taken for its copy.  Object
// copies are searched from the previous object copy on
// (run.objectSearchStart).  When no memory is left for the copy's name
// the copy keeps the host's name.
ItemId cloneLinkedItem(const CommandSink &sink, RunContext &run, ItemId source, ItemId cloneBone,
                       int hostType) noexcept;

}  // namespace tarvelo

#endif
