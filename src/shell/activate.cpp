// One run of the server: checks and questions, the options panel, the
// clone of the root source and the walk over its branch, and the
// restoration of the Layout modes the run changed.
#include <cstdint>

#include "clone/bone_creation.h"
#include "clone/clone_branch.h"
#include "clone/find_selected_child.h"
#include "naming/item_id_text.h"
#include "panel/options_panel.h"
#include "shell/acquire_services.h"
#include "shell/build_thresholds.h"
#include "shell/dynamic_update.h"
#include "shell/message_texts.h"
#include "shell/module_entry.h"
#include "shell/question_texts.h"
#include "shell/release_run_state.h"
#include "shell/run_context.h"
#include "shell/send_command.h"
#include "transfer/axis_lock_transfer.h"
#include "transfer/transfer_properties.h"
#include "transfer/weight_map_list.h"

namespace tarvelo {
namespace {

// The Layout modes a run switches off while it works.
struct SuspendedModes {
  int dynamicUpdate = 0;
  bool parentInPlace = false;
};

SuspendedModes suspendModes(const CommandSink &sink, const InterfaceInfoService &ui) noexcept {
  SuspendedModes saved;
  saved.dynamicUpdate = ui.dynamicUpdate;
  if (saved.dynamicUpdate != 0) setDynamicUpdate(sink, 0);
  if (ui.generalFlags & GENERAL_PARENT_IN_PLACE) {
    sendCommand(sink, "ParentInPlace");
    saved.parentInPlace = true;
  }
  return saved;
}

void restoreModes(const CommandSink &sink, const SuspendedModes &saved) noexcept {
  if (saved.parentInPlace) sendCommand(sink, "ParentInPlace");
  if (saved.dynamicUpdate != 0) setDynamicUpdate(sink, saved.dynamicUpdate);
}

// The checks and questions before anything is allocated; false ends the
// run.
bool confirmRun(const CommandSink &sink, const RunContext &run) noexcept {
  const InterfaceInfoService &ui = *run.interfaceInfo;
  const MessageService &messages = *run.messages;
  const ItemId *selected = ui.selectedItems;
  const ItemId first = selected != nullptr ? selected[0] : nullptr;
  if (itemKind(first) != ITEM_KIND_BONE) {
    messages.showInfo(kOnlyForBone, nullptr);
    return false;
  }
  const QuestionTexts &texts = questionTexts(run.buildNumber);
  if (!(ui.currentTime == 0.0) && messages.askYesNo(kRunTitle, texts.frameNotZero, nullptr) == 0) return false;
  if (run.buildNumber >= kBuildIkQuestion && (ui.generalFlags & GENERAL_IK_ENABLED)) {
    if (messages.askYesNo(kRunTitle, texts.ikEnabled, texts.ikSwitchOff) == 0) return false;
    sendCommand(sink, "EnableIK");
  }
  return true;
}

// The last selected item: the bone at which the branch starts.
ItemId lastSelected(const InterfaceInfoService &ui) noexcept {
  const ItemId *entry = ui.selectedItems;
  while (entry[1] != nullptr) ++entry;
  return *entry;
}

// Everything after the panel; the caller releases the run state.
void cloneSelectedBranch(const CommandSink &sink, RunContext &run, ItemId rootParent, ItemId rootSource) noexcept {
  run.cloneStack.reset(static_cast<ItemId *>(allocateZeroed(kCloneStackSlots, sizeof(ItemId))));
  if (!run.cloneStack) {
    run.messages->showError(kMemoryError, nullptr);
    return;
  }
  run.weightMapNames = buildWeightMapList(*run.sceneObjects, run.weightMapCount);
  if (run.weightMapCount == kWeightMapListNoMemory) {
    run.messages->showError(kMemoryError, nullptr);
    return;
  }
  const SuspendedModes saved = suspendModes(sink, *run.interfaceInfo);
  createRootClone(sink, run, rootParent, rootSource);
  run.cloneStack[0] = findSelectedChild(run, rootParent);
  if (run.cloneStack[0] == nullptr) {
    run.messages->showError(kCloneError, nullptr);
    restoreModes(sink, saved);
    return;
  }
  run.depth = 0;
  transferProperties(sink, run, rootSource, run.cloneStack[0]);
  cloneBranch(sink, run, rootSource);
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

  const ItemId rootSource = lastSelected(*run.interfaceInfo);
  const ItemId rootParent = run.itemInfo->parentOf(rootSource);
  if (runOptionsPanel(global, run, rootSource) == 0) return 0;

  cloneSelectedBranch(sink, run, rootParent, rootSource);
  releaseRunState(run);
  return 0;
}

}  // namespace tarvelo
