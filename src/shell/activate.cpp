// One run of the server: checks and questions, the options panel, the
// clone of the root source and the walk over its branch, and the
// restoration of the Layout modes the run changed.
#include <cstdint>

#include "clone/bone_creation.h"
#include "clone/clone_branch.h"
#include "clone/linked_item.h"
#include "panel/options_panel.h"
#include "shell/acquire_services.h"
#include "contract/build_thresholds.h"
#include "shell/confirm_run.h"
#include "contract/message_texts.h"
#include "shell/module_entry.h"
#include "shell/release_run_state.h"
#include "run/run_context.h"
#include "run/send_command.h"
#include "shell/suspended_modes.h"
#include "transfer/axis_lock_transfer.h"
#include "transfer/transfer_properties.h"

namespace tarvelo {
namespace {

// Everything after the panel; the caller releases the run state.
void cloneSelectedBranch(const CommandSink &sink, RunContext &run, ItemId rootParent, ItemId rootSource) noexcept {
  run.cloneStack.reset(static_cast<ItemId *>(allocateZeroed(kCloneStackSlots, sizeof(ItemId))));
  if (!run.cloneStack) {
    run.messages->showError(kMemoryError, nullptr);
    return;
  }
  run.weightMaps.build(*run.sceneObjects);
  if (run.weightMaps.count() == kWeightMapListNoMemory) {
    run.messages->showError(kMemoryError, nullptr);
    return;
  }
  if (!enterBranchBones(run, rootSource)) {
    run.messages->showError(kMemoryError, nullptr);
    return;
  }
  const SuspendedModes saved = suspendModes(sink, *run.interfaceInfo);
  createRootClone(sink, run, rootParent, rootSource);
  run.cloneStack[0] = findNewBone(run, rootParent);
  if (run.cloneStack[0] == nullptr) {
    run.messages->showError(kCloneError, nullptr);
    restoreModes(sink, saved);
    return;
  }
  run.branchClones.recordClone(rootSource, run.cloneStack[0]);
  run.depth = 0;
  transferProperties(sink, run, rootSource, run.cloneStack[0]);
  cloneBranch(sink, run, rootSource);
  sendWaitingLinks(sink, run);
  restoreModes(sink, saved);
  sendCommand(sink, "RefreshNow");
}

}  // namespace

std::int32_t activate(std::int32_t, GlobalFunc global, void *local, void *) noexcept {
  // The run's fields start cleared, so that the common release is valid on
  // every path after the selection test.
  RunContext run;
  if (acquireServices(global, run) != 0) return kResultMissingService;
  const CommandSink &sink = *static_cast<const CommandSink *>(local);
  if (!confirmRun(sink, run)) return 0;
  run.axisLockCopier = run.buildNumber >= kBuildAllAxes ? copyAxisLocksByCommand : copyAxisLocksByTool;
  run.linkedItemResolver = resolveLinkedItem;

  const ItemId rootSource = lastSelected(*run.interfaceInfo);
  const ItemId rootParent = run.itemInfo->parentOf(rootSource);
  if (runOptionsPanel(global, run, rootSource) == 0) return 0;

  cloneSelectedBranch(sink, run, rootParent, rootSource);
  releaseRunState(run);
  return 0;
}

}  // namespace tarvelo
