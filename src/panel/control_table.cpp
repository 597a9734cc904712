/*
 * Creates and lays out the panel's controls from one constexpr table. addControls walks kControls
 * in row order, turns each row into a host description with describe and stores the returned
 * control in the row's slot. placeControls then goes through kPlacing, the same rows ordered at
 * compile time by their placing field, so it must run after addControls. The icon scale rows are
 * optional: a null slot for their choice tells placeControls to leave them out.
 */
#include "panel/control_table.h"

#include <array>
#include <cstdint>

#include "contract/panel_texts.h"
#include "panel/control_values.h"

namespace tarvelo {
namespace {

// These lists end with nullptr. An item's index is the control's value, so the order is bound to
// the code that sets and reads it: here 1 is kStdCloneItem, which showChoices selects for
// kOptionStdClone.
constexpr const char *kActModeItems[] = {kXMirrorItem, kStdCloneItem, nullptr};
constexpr const char *kSwitchItems[] = {kDisableItem, kEnableItem, nullptr};
// The index, 0 to 3, goes straight into the run's nameEditMode, and updateNameEditFields tells 0,
// 2 and 3 apart, so reordering these items changes what each one does.
constexpr const char *kNameEditItems[] = {kNoEditItem, kPrefixItem, kSuffixItem, kReplaceItem, nullptr};
constexpr const char *kIconScaleItems[] = {kDefaultScaleItem, kLengthScaleItem, nullptr};
// An empty list rather than a null one, for text controls whose words are in the row's label
// instead.
constexpr const char *kNoLines[] = {nullptr};
constexpr const char *kPrefixLines[] = {kPrefixLine, nullptr};
constexpr const char *kSuffixLines[] = {kSuffixLine, nullptr};
constexpr const char *kReplaceLines[] = {kReplaceLine, nullptr};
constexpr const char *kToLines[] = {kToLine, nullptr};

constexpr std::int32_t kStringWidth = 44;  // characters of the info and edit fields
constexpr std::int32_t kRowHeight = 20;
constexpr std::int32_t kHostWidth = 0;     // the host's default width is kept

constexpr const char *kChoice = "ChoiceControl";
constexpr const char *kInfo = "InfoControl";
constexpr const char *kEdit = "EditControl";
constexpr const char *kText = "TextControl";

struct ControlRow {
  // Index into the slots of PanelControls; two rows with the same slot would overwrite each
  // other's control.
  ControlSlot slot;
  const char *typeName;
  std::int32_t descriptionKind;  // CONTROL_DESC_*
  const char *const *list;       // choice items or text lines; none for strings
  bool vertical;                 // choices: items one above the other
  const char *label;
  // The prefix, suffix and replace labels share x 12 and y 100, because updateNameEditFields
  // renders at most one of them at a time.
  std::int32_t x;
  std::int32_t y;
  std::int32_t width;            // kHostWidth: not set
  int placing;                   // position in the placing order
  bool iconScaleOnly;
};

// In the order the controls are added.  The placing order is another: the
// row labels, the rows' controls, then the edit rows, each left to right.
constexpr ControlRow kControls[] = {
    {kActModeChoice, kChoice, CONTROL_DESC_CHOICE, kActModeItems, false, "", 58, 1 * kRowHeight, 118, 6, false},
    {kMakeGoalChoice, kChoice, CONTROL_DESC_CHOICE, kSwitchItems, false, "", 58, 2 * kRowHeight, 118, 7, false},
    {kMakeTargChoice, kChoice, CONTROL_DESC_CHOICE, kSwitchItems, false, "", 58, 3 * kRowHeight, 118, 8, false},
    {kNameEditChoice, kChoice, CONTROL_DESC_CHOICE, kNameEditItems, false, "", 58, 4 * kRowHeight, 230, 9, false},
    {kIconScaleChoice, kChoice, CONTROL_DESC_CHOICE, kIconScaleItems, true, "", 226, 38, 62, 16, true},
    {kFirstItemInfo, kInfo, CONTROL_DESC_STRING, nullptr, false, "", 52, 0 * kRowHeight, kHostWidth, 5, false},
    {kEditTextField, kEdit, CONTROL_DESC_STRING, nullptr, false, "", 58, 100, kHostWidth, 13, false},
    {kReplaceTextField, kEdit, CONTROL_DESC_STRING, nullptr, false, "", 58, 120, kHostWidth, 15, false},
    {kFirstItemLabel, kText, CONTROL_DESC_TEXT, kNoLines, false, kFirstItemRow, 0, 0 * kRowHeight, kHostWidth, 0, false},
    {kActModeLabel, kText, CONTROL_DESC_TEXT, kNoLines, false, kActModeRow, 0, 1 * kRowHeight, kHostWidth, 1, false},
    {kMakeGoalLabel, kText, CONTROL_DESC_TEXT, kNoLines, false, kMakeGoalRow, 0, 2 * kRowHeight, kHostWidth, 2, false},
    {kMakeTargLabel, kText, CONTROL_DESC_TEXT, kNoLines, false, kMakeTargRow, 0, 3 * kRowHeight, kHostWidth, 3, false},
    {kNameEditLabel, kText, CONTROL_DESC_TEXT, kNoLines, false, kNameEditRow, 0, 4 * kRowHeight, kHostWidth, 4, false},
    {kIconScaleLabel, kText, CONTROL_DESC_TEXT, kNoLines, false, kIconScaleRow, 230, 20, kHostWidth, 17, true},
    {kPrefixLabel, kText, CONTROL_DESC_TEXT, kPrefixLines, false, "", 12, 100, kHostWidth, 10, false},
    {kSuffixLabel, kText, CONTROL_DESC_TEXT, kSuffixLines, false, "", 12, 100, kHostWidth, 11, false},
    {kReplaceLabel, kText, CONTROL_DESC_TEXT, kReplaceLines, false, "", 12, 100, kHostWidth, 12, false},
    {kToLabel, kText, CONTROL_DESC_TEXT, kToLines, false, "", 12, 120, kHostWidth, 14, false},
};

constexpr int kControlCount = static_cast<int>(std::size(kControls));
static_assert(kControlCount == kControlSlots, "every slot has one row");

// The table's rows by their placing position.
constexpr std::array<const ControlRow *, kControlCount> kPlacing = [] {
  std::array<const ControlRow *, kControlCount> order{};
  for (const ControlRow &row : kControls) order[static_cast<std::size_t>(row.placing)] = &row;
  return order;
}();
// There are as many rows as positions, so a position used twice leaves another one null; finding
// no null proves that the order holds every row once.
static_assert([] {
  for (const ControlRow *row : kPlacing)
    if (row == nullptr) return false;
  return true;
}(), "the placing positions are those of the rows, each once");

ControlDescription describe(const ControlRow &row) noexcept {
  // Only the choice and text cases use row.list; info and edit rows share the string case, and
  // their list is null.
  switch (row.descriptionKind) {
    case CONTROL_DESC_CHOICE:
      return {.choice = {CONTROL_DESC_CHOICE, row.list, row.vertical ? 1 : 0}};
    case CONTROL_DESC_STRING:
      return {.string = {CONTROL_DESC_STRING, kStringWidth}};
    default:
      return {.text = {CONTROL_DESC_TEXT, row.list}};
  }
}

// One group of controls: the widths that are set, then X, then Y.
void placeGroup(const PanelControls &controls, bool iconScaleOnly) noexcept {
  for (const ControlRow *row : kPlacing) {
    // In the first group, positions 0 to 5 have kHostWidth and are passed over here;
    // kActModeChoice at position 6 is the first to get a width, 118.
    if (row->iconScaleOnly == iconScaleOnly && row->width != kHostWidth)
      setInteger(controls[row->slot], CONTROL_WIDTH, row->width);
  }
  for (const ControlRow *row : kPlacing) {
    if (row->iconScaleOnly == iconScaleOnly) setInteger(controls[row->slot], CONTROL_X, row->x);
  }
  for (const ControlRow *row : kPlacing) {
    if (row->iconScaleOnly == iconScaleOnly) setInteger(controls[row->slot], CONTROL_Y, row->y);
  }
}

}  // namespace

void addControls(const PanelService &panels, PanelId panel, bool withIconScale, PanelControls &controls) noexcept {
  for (const ControlRow &row : kControls) {
    // A skipped row leaves its slot untouched, so the slots must be null beforehand for the later
    // null tests on kIconScaleChoice to work.
    if (row.iconScaleOnly && !withIconScale) continue;
    ControlDescription desc = describe(row);
    controls.slots[row.slot] = panels.addControl(panel, row.typeName, &desc, row.label);
  }
}

void placeControls(const PanelControls &controls) noexcept {
  placeGroup(controls, false);
  // Testing the choice covers its label too, as both rows carry iconScaleOnly and are added or
  // skipped together.
  if (controls[kIconScaleChoice] != nullptr) placeGroup(controls, true);
}

}  // namespace tarvelo
