/*
 * Runs the modal options panel and carries its answers into the run. runOptionsPanel creates the
 * panel and its controls, fills them from optionWord and the source bone's name, opens the panel,
 * and on acceptance reads the choices and texts back before destroying it. optionWord keeps the
 * choices between calls, so the next panel starts from the last confirmed ones, while the edit
 * texts start empty each time. The result is 0 when the panel is not accepted, cannot be created
 * or holds texts the run cannot use.
 */
#include "panel/options_panel.h"

#include <cstring>

#include "contract/build_thresholds.h"
#include "contract/message_texts.h"
#include "contract/panel_texts.h"
#include "host/panel_services.h"
#include "naming/clone_name.h"
#include "panel/control_table.h"
#include "panel/control_values.h"
#include "panel/name_edit_fields.h"
#include "panel/panel_controls.h"
#include "panel/panel_keys.h"
#include "panel/panel_placement.h"
#include "run/option_word.h"

namespace tarvelo {
namespace {

// The widest reach in the control table is x 58 + 230 = 226 + 62 = 288, and its last row starts at
// y 120 and is 20 high, which fits 290 by 140.
constexpr std::int32_t kPanelWidth = 290;
constexpr std::int32_t kPanelHeight = 140;
constexpr int kOpenModalOkCancel = PANEL_MODAL | PANEL_OK_CANCEL;

// The edit fields are read into one buffer; the host is told one less.
constexpr std::int32_t kTextBufferSize = kEditFieldBytes;

// Bit positions used to rebuild optionWord. They must match the kOption masks that showChoices
// tests, or a choice would come back wrong in the next panel.
constexpr int kGoalShift = 3;
constexpr int kTargetShift = 4;
constexpr int kActModeShift = 5;
constexpr int kIconScaleShift = 6;

void showChoices(const PanelControls &c) noexcept {
  const std::uint32_t word = optionWord;
  setInteger(c[kNameEditChoice], CONTROL_VALUE, static_cast<std::int32_t>(word & kOptionEditModeMask));
  setInteger(c[kMakeGoalChoice], CONTROL_VALUE, (word & kOptionCopyGoals) ? 1 : 0);
  setInteger(c[kMakeTargChoice], CONTROL_VALUE, (word & kOptionCopyTargets) ? 1 : 0);
  setInteger(c[kActModeChoice], CONTROL_VALUE, (word & kOptionStdClone) ? 1 : 0);
  if (c[kIconScaleChoice] != nullptr) {
    setInteger(c[kIconScaleChoice], CONTROL_VALUE, (word & kOptionIconScale) ? 1 : 0);
  }
}

enum class FieldText { Empty, Copied, NoMemory };

// Reads an edit field and copies a non-empty text into a new block.
FieldText readField(PanelControl *field, OwnedText &text, std::int32_t &length) noexcept {
  char buffer[kTextBufferSize];
  getText(field, CONTROL_VALUE, buffer, kTextBufferSize);
  if (buffer[0] == '\0') return FieldText::Empty;
  // The copy outlives the stack buffer; on failure length is left with a negative code.
  text = copyName(buffer, length);
  return text ? FieldText::Copied : FieldText::NoMemory;
}

// Reads the accepted panel's texts into run; false when the run cannot go
// on with them.
bool readEditTexts(RunContext &run, const PanelControls &c) noexcept {
  if (run.nameEditMode == kEditNone) return true;
  switch (readField(c[kEditTextField], run.editText, run.editTextLength)) {
    case FieldText::Empty:
      run.messages->showWarning(kEmptyEditText, nullptr);
      return false;
    case FieldText::NoMemory:
      run.messages->showError(kMemoryError, nullptr);
      return false;
    case FieldText::Copied:
      break;
  }
  if (run.nameEditMode != kEditReplace) return true;
  // An empty replacement is accepted, since it simply deletes the pattern from the name; only lack
  // of memory stops the run here.
  if (readField(c[kReplaceTextField], run.replaceText, run.replaceTextLength) == FieldText::NoMemory) {
    run.messages->showError(kMemoryError, nullptr);
    return false;
  }
  return true;
}

std::uint32_t choiceBit(PanelControl *choice, int shift) noexcept {
  return (static_cast<std::uint32_t>(getInteger(choice, CONTROL_VALUE)) & 1u) << shift;
}

}  // namespace

int runOptionsPanel(GlobalFunc global, RunContext &run, ItemId sourceBone) noexcept {
  auto *panels = static_cast<PanelService *>(global(SERVICE_PANELS, 0));
  if (panels == nullptr) return 0;
  PanelId panel = panels->createPanel(kRunTitle, nullptr);
  if (panel == nullptr) return 0;

  PanelControls controls;
  panels->globalFunction = global;
  panels->userData = &controls;
  centerOnDesktop(global, controls);

  const bool withIconScale = run.buildNumber >= kBuildIconScaleChoice;
  addControls(*panels, panel, withIconScale, controls);
  placeControls(controls);
  showChoices(controls);

  // The bone's name as the clones will carry it, before the edit.  Without
  // memory for the copy the host's own name is shown, copy number and all.
  const char *hostName = run.itemInfo->itemName(sourceBone);
  std::int32_t nameLength = 0;
  OwnedText shownName = stripCopySuffix(hostName, nameLength);
  char noText[] = "";
  char *shown = shownName ? shownName.get() : const_cast<char *>(hostName != nullptr ? hostName : noText);
  // Measured afresh, because nameLength holds a negative code when the copy failed and the host's
  // name is shown.
  setText(controls[kFirstItemInfo], CONTROL_VALUE, shown, static_cast<std::int32_t>(std::strlen(shown)));
  setText(controls[kEditTextField], CONTROL_VALUE, noText, 0);
  setText(controls[kReplaceTextField], CONTROL_VALUE, noText, 0);

  // Called directly once, before any event can arrive, so that the visible fields match the mode
  // showChoices has just set.
  updateNameEditFields(controls[kNameEditChoice], &controls);
  setPointer(controls[kNameEditChoice], CONTROL_USER_DATA, &controls);
  setPointer(controls[kNameEditChoice], CONTROL_EVENT_HANDLER, reinterpret_cast<void *>(&updateNameEditFields));

  std::int32_t width = kPanelWidth;
  std::int32_t height = kPanelHeight;
  // The panel's user data is the service table, whose userData in turn leads to controls.
  panels->setPanelAttribute(panel, PANEL_USER_DATA, panels);
  panels->setPanelAttribute(panel, PANEL_KEY_HANDLER, reinterpret_cast<void *>(&onPanelKey));
  panels->setPanelAttribute(panel, PANEL_OPEN_HANDLER, reinterpret_cast<void *>(&onPanelOpen));
  panels->setPanelAttribute(panel, PANEL_WIDTH, &width);
  panels->setPanelAttribute(panel, PANEL_HEIGHT, &height);
  panels->setPanelAttribute(panel, PANEL_Y, &controls.originY);

  int result = panels->openPanel(panel, kOpenModalOkCancel);
  if (result != 0) {
    run.nameEditMode = getInteger(controls[kNameEditChoice], CONTROL_VALUE);
    // The panel was accepted but its texts cannot be used: any copy already made is released, the
    // lengths are cleared of a possible error code, and the result becomes 0. The choices below
    // are still stored.
    if (!readEditTexts(run, controls)) {
      run.editText.reset();
      run.replaceText.reset();
      run.editTextLength = 0;
      run.replaceTextLength = 0;
      result = 0;
    }
    const std::uint32_t goal = choiceBit(controls[kMakeGoalChoice], kGoalShift);
    const std::uint32_t target = choiceBit(controls[kMakeTargChoice], kTargetShift);
    const std::uint32_t actMode = choiceBit(controls[kActModeChoice], kActModeShift);
    run.cloneMode = static_cast<std::int32_t>(actMode >> kActModeShift);
    const std::uint32_t iconScale =
        controls[kIconScaleChoice] != nullptr ? choiceBit(controls[kIconScaleChoice], kIconScaleShift) : 0;
    // With goals on, targets off, act mode 1, name edit 0 and no icon scale, this gives 8 | 32 =
    // 40. Where the icon scale choice does not exist, its bit is stored as 0.
    optionWord = (static_cast<std::uint32_t>(run.nameEditMode) & kOptionEditModeMask) | goal | target | actMode |
                 iconScale;
  }
  panels->destroyPanel(panel);
  // The record is this call's own; the service table outlives it.
  panels->userData = nullptr;
  return result;
}

}  // namespace tarvelo
