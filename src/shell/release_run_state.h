// The common release at the end of every run that passed the options panel.
#ifndef TARVELO_SHELL_RELEASE_RUN_STATE_H
#define TARVELO_SHELL_RELEASE_RUN_STATE_H

#include "run/run_context.h"

namespace tarvelo {

// Releases, in this order, the replacement text, the edit text, the clone
// stack, then the weight map list (its names block, its references, its
// index), then the branch's tables.  Safe on a RunContext whose blocks
// are absent.
void releaseRunState(RunContext &run) noexcept;

}  // namespace tarvelo

#endif
