#include "panel/options_panel.h"

#include <cstring>

#include "host/panel_services.h"
#include "naming/clone_name.h"
#include "panel/control_values.h"
#include "panel/name_edit_fields.h"
#include "panel/panel_controls.h"
#include "panel/panel_keys.h"
#include "panel/panel_placement.h"
#include "shell/build_thresholds.h"
#include "shell/message_texts.h"
#include "shell/option_word.h"

namespace tarvelo {
namespace {

constexpr const char *kActModeItems[] = {"X Mirror", "StdClone", nullptr};
constexpr const char *kSwitchItems[] = {" Disable", " Enable", nullptr};
constexpr const char *kNameEditItems[] = {"  None", "  Prefix", "  Surfix", "Replace", nullptr};
constexpr const char *kIconScaleItems[] = {" Default", " Length", nullptr};
constexpr const char *kNoLines[] = {nullptr};
constexpr const char *kModeLabelLines[kModeLabels][2] = {
    {"   Prefix", nullptr}, {"   Surfix", nullptr}, {"Replace", nullptr}, {"        to", nullptr}};
constexpr const char *kRowLabelTexts[kPanelRows] = {"1st Item", "Act Mode", "make Goal", "make Targ", "Name edit"};
constexpr const char *kIconScaleLabelText = "IconScale";

constexpr std::int32_t kStringWidth = 44;  // characters of the info and edit fields
constexpr std::int32_t kPanelWidth = 290;
constexpr std::int32_t kPanelHeight = 140;
constexpr std::int32_t kRowHeight = 20;
constexpr std::int32_t kControlX = 58;
constexpr std::int32_t kFirstItemX = 52;
constexpr std::int32_t kModeLabelX = 12;
constexpr std::int32_t kEditRowY = 100;
constexpr std::int32_t kReplaceRowY = 120;
constexpr std::int32_t kSwitchWidth = 118;
constexpr std::int32_t kNameEditWidth = 230;
constexpr std::int32_t kIconScaleX = 226;
constexpr std::int32_t kIconScaleY = 38;
constexpr std::int32_t kIconScaleWidth = 62;
constexpr std::int32_t kIconScaleLabelX = 230;
constexpr std::int32_t kIconScaleLabelY = 20;
constexpr int kOpenModalOkCancel = PANEL_MODAL | PANEL_OK_CANCEL;

// The edit fields are read into one buffer; the host is told one less.
constexpr std::int32_t kTextBufferSize = 128;

constexpr int kGoalShift = 3;
constexpr int kTargetShift = 4;
constexpr int kActModeShift = 5;
constexpr int kIconScaleShift = 6;

PanelControl *addChoice(const PanelService &panels, PanelId panel, const char *const *items, bool vertical) noexcept {
  ControlDescription desc{};
  desc.choice = {CONTROL_DESC_CHOICE, items, vertical ? 1 : 0};
  return panels.addControl(panel, "ChoiceControl", &desc, "");
}

PanelControl *addString(const PanelService &panels, PanelId panel, const char *typeName) noexcept {
  ControlDescription desc{};
  desc.string = {CONTROL_DESC_STRING, kStringWidth};
  return panels.addControl(panel, typeName, &desc, "");
}

PanelControl *addText(const PanelService &panels, PanelId panel, const char *const *lines, const char *label) noexcept {
  ControlDescription desc{};
  desc.text = {CONTROL_DESC_TEXT, lines};
  return panels.addControl(panel, "TextControl", &desc, label);
}

void addControls(const PanelService &panels, PanelId panel, bool withIconScale, PanelControls &c) noexcept {
  c.rowControls[kRowActMode] = addChoice(panels, panel, kActModeItems, false);
  c.rowControls[kRowMakeGoal] = addChoice(panels, panel, kSwitchItems, false);
  c.rowControls[kRowMakeTarg] = addChoice(panels, panel, kSwitchItems, false);
  c.rowControls[kRowNameEdit] = addChoice(panels, panel, kNameEditItems, false);
  if (withIconScale) c.iconScaleChoice = addChoice(panels, panel, kIconScaleItems, true);
  c.rowControls[kRowFirstItem] = addString(panels, panel, "InfoControl");
  c.editTextField = addString(panels, panel, "EditControl");
  c.replaceTextField = addString(panels, panel, "EditControl");
  for (int row = 0; row < kPanelRows; ++row) c.rowLabels[row] = addText(panels, panel, kNoLines, kRowLabelTexts[row]);
  if (withIconScale) c.iconScaleLabel = addText(panels, panel, kNoLines, kIconScaleLabelText);
  for (int label = 0; label < kModeLabels; ++label) c.modeLabels[label] = addText(panels, panel, kModeLabelLines[label], "");
}

// Widths first, then X, then Y; the icon scale controls last, in the same
// order among themselves.
void placeControls(const PanelControls &c) noexcept {
  struct Place {
    PanelControl *control;
    std::int32_t x;
    std::int32_t y;
  };
  const Place places[] = {
      {c.rowLabels[kRowFirstItem], 0, 0 * kRowHeight},
      {c.rowLabels[kRowActMode], 0, 1 * kRowHeight},
      {c.rowLabels[kRowMakeGoal], 0, 2 * kRowHeight},
      {c.rowLabels[kRowMakeTarg], 0, 3 * kRowHeight},
      {c.rowLabels[kRowNameEdit], 0, 4 * kRowHeight},
      {c.firstItemInfo(), kFirstItemX, 0 * kRowHeight},
      {c.actModeChoice(), kControlX, 1 * kRowHeight},
      {c.makeGoalChoice(), kControlX, 2 * kRowHeight},
      {c.makeTargChoice(), kControlX, 3 * kRowHeight},
      {c.nameEditChoice(), kControlX, 4 * kRowHeight},
      {c.modeLabels[kLabelPrefix], kModeLabelX, kEditRowY},
      {c.modeLabels[kLabelSuffix], kModeLabelX, kEditRowY},
      {c.modeLabels[kLabelReplace], kModeLabelX, kEditRowY},
      {c.editTextField, kControlX, kEditRowY},
      {c.modeLabels[kLabelTo], kModeLabelX, kReplaceRowY},
      {c.replaceTextField, kControlX, kReplaceRowY},
  };
  setInteger(c.actModeChoice(), CONTROL_WIDTH, kSwitchWidth);
  setInteger(c.makeGoalChoice(), CONTROL_WIDTH, kSwitchWidth);
  setInteger(c.makeTargChoice(), CONTROL_WIDTH, kSwitchWidth);
  setInteger(c.nameEditChoice(), CONTROL_WIDTH, kNameEditWidth);
  for (const Place &place : places) setInteger(place.control, CONTROL_X, place.x);
  for (const Place &place : places) setInteger(place.control, CONTROL_Y, place.y);
  if (c.iconScaleChoice != nullptr) {
    setInteger(c.iconScaleChoice, CONTROL_WIDTH, kIconScaleWidth);
    setInteger(c.iconScaleChoice, CONTROL_X, kIconScaleX);
    setInteger(c.iconScaleLabel, CONTROL_X, kIconScaleLabelX);
    setInteger(c.iconScaleChoice, CONTROL_Y, kIconScaleY);
    setInteger(c.iconScaleLabel, CONTROL_Y, kIconScaleLabelY);
  }
}

void showChoices(const PanelControls &c) noexcept {
  const std::uint32_t word = optionWord;
  setInteger(c.nameEditChoice(), CONTROL_VALUE, static_cast<std::int32_t>(word & kOptionEditModeMask));
  setInteger(c.makeGoalChoice(), CONTROL_VALUE, (word & kOptionCopyGoals) ? 1 : 0);
  setInteger(c.makeTargChoice(), CONTROL_VALUE, (word & kOptionCopyTargets) ? 1 : 0);
  setInteger(c.actModeChoice(), CONTROL_VALUE, (word & kOptionStdClone) ? 1 : 0);
  if (c.iconScaleChoice != nullptr) {
    setInteger(c.iconScaleChoice, CONTROL_VALUE, (word & kOptionIconScale) ? 1 : 0);
  }
}

enum class FieldText { Empty, Copied, NoMemory };

// Reads an edit field and copies a non-empty text into a new block.
FieldText readField(PanelControl *field, OwnedText &text, std::int32_t &length) noexcept {
  char buffer[kTextBufferSize];
  getText(field, CONTROL_VALUE, buffer, kTextBufferSize);
  const std::size_t size = std::strlen(buffer);
  if (size == 0) return FieldText::Empty;
  text.reset(static_cast<char *>(allocateBlock(size + 1)));
  if (!text) return FieldText::NoMemory;
  std::memcpy(text.get(), buffer, size + 1);
  length = static_cast<std::int32_t>(size);
  return FieldText::Copied;
}

// Reads the accepted panel's texts into run; false when the run cannot go
// on with them.
bool readEditTexts(RunContext &run, const PanelControls &c) noexcept {
  if (run.nameEditMode == kEditNone) return true;
  switch (readField(c.editTextField, run.editText, run.editTextLength)) {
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
  if (readField(c.replaceTextField, run.replaceText, run.replaceTextLength) == FieldText::NoMemory) {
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
  setText(controls.firstItemInfo(), CONTROL_VALUE, shown, static_cast<std::int32_t>(std::strlen(shown)));
  setText(controls.editTextField, CONTROL_VALUE, noText, 0);
  setText(controls.replaceTextField, CONTROL_VALUE, noText, 0);

  updateNameEditFields(controls.nameEditChoice(), &controls);
  setPointer(controls.nameEditChoice(), CONTROL_USER_DATA, &controls);
  setPointer(controls.nameEditChoice(), CONTROL_EVENT_HANDLER, reinterpret_cast<void *>(&updateNameEditFields));

  std::int32_t width = kPanelWidth;
  std::int32_t height = kPanelHeight;
  panels->setPanelAttribute(panel, PANEL_USER_DATA, panels);
  panels->setPanelAttribute(panel, PANEL_KEY_HANDLER, reinterpret_cast<void *>(&onPanelKey));
  panels->setPanelAttribute(panel, PANEL_OPEN_HANDLER, reinterpret_cast<void *>(&onPanelOpen));
  panels->setPanelAttribute(panel, PANEL_WIDTH, &width);
  panels->setPanelAttribute(panel, PANEL_HEIGHT, &height);
  panels->setPanelAttribute(panel, PANEL_Y, &controls.originY);

  int result = panels->openPanel(panel, kOpenModalOkCancel);
  if (result != 0) {
    run.nameEditMode = getInteger(controls.nameEditChoice(), CONTROL_VALUE);
    if (!readEditTexts(run, controls)) {
      run.editText.reset();
      run.replaceText.reset();
      run.editTextLength = 0;
      run.replaceTextLength = 0;
      result = 0;
    }
    const std::uint32_t goal = choiceBit(controls.makeGoalChoice(), kGoalShift);
    const std::uint32_t target = choiceBit(controls.makeTargChoice(), kTargetShift);
    const std::uint32_t actMode = choiceBit(controls.actModeChoice(), kActModeShift);
    run.cloneMode = static_cast<std::int32_t>(actMode >> kActModeShift);
    const std::uint32_t iconScale =
        controls.iconScaleChoice != nullptr ? choiceBit(controls.iconScaleChoice, kIconScaleShift) : 0;
    optionWord = (static_cast<std::uint32_t>(run.nameEditMode) & kOptionEditModeMask) | goal | target | actMode |
                 iconScale;
  }
  panels->destroyPanel(panel);
  return result;
}

}  // namespace tarvelo
