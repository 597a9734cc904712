// The checks and questions that open a run, before anything is allocated.
#ifndef TARVELO_SHELL_CONFIRM_RUN_H
#define TARVELO_SHELL_CONFIRM_RUN_H

#include "host/command_sink.h"
#include "run/run_context.h"

namespace tarvelo {

// The first selected item must be a bone ("only for Bone" otherwise); a
// current time other than 0 and, from kBuildIkQuestion, IK switched on are
// each asked about, and IK is switched off by "EnableIK" when the user
// agrees.  False ends the run.
bool confirmRun(const CommandSink &sink, const RunContext &run) noexcept;

}  // namespace tarvelo

#endif
