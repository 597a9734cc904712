// The checks and questions that open a run, before anything is allocated.
#ifndef TARVELO_SHELL_CONFIRM_RUN_H
#define TARVELO_SHELL_CONFIRM_RUN_H

#include "host/command_sink.h"
#include "host/interface_info.h"
#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// The last selected item: the root source, whose branch is cloned.  The
// selection must not be empty.
ItemId lastSelected(const InterfaceInfoService &ui) noexcept;

// The first and the last selected item must be bones ("only for Bone"
// otherwise): only a bone is ever cloned, and a selection of a bone and
// then a light would make a bone of the light under its parent.  A current
// time other than 0 and, from kBuildIkQuestion, IK switched on are each
// asked about, and IK is switched off by "EnableIK" when the user agrees.
// False ends the run.
bool confirmRun(const CommandSink &sink, const RunContext &run) noexcept;

}  // namespace tarvelo

#endif
