/*
 * Asks the questions that can stop a run, with the bone check first so that an unsuitable
 * selection raises no question. Each refusal returns at once.
 */
#include "shell/confirm_run.h"

#include "naming/item_id_text.h"
#include "contract/build_thresholds.h"
#include "contract/message_texts.h"
#include "shell/question_texts.h"
#include "run/send_command.h"

namespace tarvelo {

// Steps forward while the following entry is not null, so entry 0 is taken without a test.
ItemId lastSelected(const InterfaceInfoService &ui) noexcept {
  const ItemId *entry = ui.selectedItems;
  while (entry[1] != nullptr) ++entry;
  return *entry;
}

bool confirmRun(const CommandSink &sink, const RunContext &run) noexcept {
  const InterfaceInfoService &ui = *run.interfaceInfo;
  const MessageService &messages = *run.messages;
  const ItemId *selected = ui.selectedItems;
  const ItemId first = selected != nullptr ? selected[0] : nullptr;
  // lastSelected is reached only once the first item has passed as a bone.
  if (itemKind(first) != ITEM_KIND_BONE || itemKind(lastSelected(ui)) != ITEM_KIND_BONE) {
    messages.showInfo(kOnlyForBone, nullptr);
    return false;
  }
  const QuestionTexts &texts = questionTexts(run.buildNumber);
  // Written as a negated equality so that a NaN time also asks.
  if (!(ui.currentTime == 0.0) && messages.askYesNo(kRunTitle, texts.frameNotZero, nullptr) == 0) return false;
  if (run.buildNumber >= kBuildIkQuestion && (ui.generalFlags & GENERAL_IK_ENABLED)) {
    if (messages.askYesNo(kRunTitle, texts.ikEnabled, texts.ikSwitchOff) == 0) return false;
    sendCommand(sink, "EnableIK");
  }
  return true;
}

}  // namespace tarvelo
