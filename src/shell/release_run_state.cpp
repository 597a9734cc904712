#include "shell/release_run_state.h"

namespace tarvelo {

void releaseRunState(RunContext &run) noexcept {
  run.replaceText.reset();
  run.editText.reset();
  run.cloneStack.reset();
  if (run.weightMapNames) {
    releaseBlock(const_cast<char *>(run.weightMapNames[0]));
    run.weightMapNames.reset();
  }
  run.branchClones.release();
}

}  // namespace tarvelo
