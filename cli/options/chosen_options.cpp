#include "cli/options/chosen_options.h"

#include <string>
#include <vector>

#include "contract/panel_texts.h"

namespace cli {

namespace {

// The controls of one type, in the order the plug-in added them.
std::vector<const sim::ControlSnapshot *> controlsOf(const sim::PanelSnapshot &panel, const char *type) {
  std::vector<const sim::ControlSnapshot *> found;
  for (const sim::ControlSnapshot &control : panel.controls)
    if (control.type == type) found.push_back(&control);
  return found;
}

// The choice control whose first item is `first`, the `nth` of them.
const sim::ControlSnapshot *choice(const std::vector<const sim::ControlSnapshot *> &choices, const char *first,
                                   std::size_t nth = 0) {
  for (const sim::ControlSnapshot *control : choices) {
    if (control->items.empty() || control->items.front() != first) continue;
    if (nth-- == 0) return control;
  }
  return nullptr;
}

std::string fieldText(const sim::ControlSnapshot *field) {
  return field == nullptr ? std::string() : field->text.substr(0, tarvelo::kEditTextBytes);
}

}  // namespace

std::optional<rules::RunChoices> chosenOptions(const sim::PanelSnapshot &panel) {
  const auto choices = controlsOf(panel, "ChoiceControl");
  const sim::ControlSnapshot *mode = choice(choices, tarvelo::kXMirrorItem);
  const sim::ControlSnapshot *goals = choice(choices, tarvelo::kDisableItem, 0);
  const sim::ControlSnapshot *targets = choice(choices, tarvelo::kDisableItem, 1);
  const sim::ControlSnapshot *edit = choice(choices, tarvelo::kNoEditItem);
  if (mode == nullptr || goals == nullptr || targets == nullptr || edit == nullptr) return std::nullopt;
  // The icon scale row is there from build 1292 only.
  const sim::ControlSnapshot *iconScale = choice(choices, tarvelo::kDefaultScaleItem);
  const auto fields = controlsOf(panel, "EditControl");

  rules::RunChoices chosen;
  // The plug-in takes the lowest bit of each switch.
  chosen.mirror = (mode->value & 1) == 0;
  chosen.copyGoals = (goals->value & 1) != 0;
  chosen.copyTargets = (targets->value & 1) != 0;
  if (edit->value >= 0 && edit->value <= 3) chosen.nameEdit = static_cast<rules::NameEdit>(edit->value);
  if (chosen.nameEdit != rules::NameEdit::None) chosen.editText = fieldText(fields.empty() ? nullptr : fields[0]);
  if (chosen.nameEdit == rules::NameEdit::Replace) chosen.replaceText = fieldText(fields.size() < 2 ? nullptr : fields[1]);
  chosen.iconLength = iconScale != nullptr && (iconScale->value & 1) != 0;
  return chosen;
}

}  // namespace cli
