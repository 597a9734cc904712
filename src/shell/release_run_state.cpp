/*
 * Empties the run's blocks in place; the RunContext itself stays the caller's.
 */
#include "shell/release_run_state.h"

namespace tarvelo {

void releaseRunState(RunContext &run) noexcept {
  run.replaceText.reset();
  run.editText.reset();
  run.cloneStack.reset();
  run.weightMaps.release();
  run.branchClones.release();
}

}  // namespace tarvelo
