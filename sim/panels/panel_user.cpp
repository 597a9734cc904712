// The scripted user: what openPanel does while the panel is on the screen.
// The user sees only what is rendered, finds a choice by the item it lists
// (and by the label of its row), types into edit fields by their place from
// the top, and presses keys.  OK or Cancel comes last, unless the plug-in
// closes the panel first.
#include <algorithm>

#include "sim/panels/panel_records.h"

namespace sim {
namespace {

std::string quoted(const std::string &text) { return "\"" + text + "\""; }

bool lists(const ControlRecord &control, const std::string &item) {
  return control.type == ControlType::Choice &&
         std::find(control.items.begin(), control.items.end(), item) != control.items.end();
}

void ignore(ActionOutcome &outcome, std::string reason) {
  outcome.result = ActionOutcome::Result::Ignored;
  outcome.reason = std::move(reason);
}

void choose(HostPanel &panel, const PanelAction &action, ActionOutcome &outcome) {
  const ControlRecord *rowLabel = nullptr;
  if (!action.row.empty()) {
    for (const auto &control : panel.controls)
      if (control->type == ControlType::Text && control->label == action.row) {
        rowLabel = control.get();
        break;
      }
    if (rowLabel == nullptr) return ignore(outcome, "no row is labelled " + quoted(action.row));
  }
  std::vector<ControlRecord *> found;
  for (const auto &control : panel.controls)
    if (lists(*control, action.item) && (rowLabel == nullptr || control->y == rowLabel->y))
      found.push_back(control.get());
  if (found.empty())
    return ignore(outcome, "no choice lists " + quoted(action.item) +
                               (rowLabel != nullptr ? " on the row " + quoted(action.row) : ""));
  if (found.size() > 1)
    return ignore(outcome, "more than one choice lists " + quoted(action.item) + "; name its row");
  ControlRecord &choice = *found.front();
  if (!choice.rendered) return ignore(outcome, "chose " + quoted(action.item) + " in a choice that is not shown");
  choice.value = static_cast<std::int32_t>(
      std::find(choice.items.begin(), choice.items.end(), action.item) - choice.items.begin());
  outcome.result = ActionOutcome::Result::Done;
  if (choice.eventHandler != nullptr) choice.eventHandler(&choice.control, choice.userData);
}

void type(HostPanel &panel, const PanelAction &action, ActionOutcome &outcome) {
  std::vector<ControlRecord *> fields;
  for (const auto &control : panel.controls)
    if (control->type == ControlType::Edit) fields.push_back(control.get());
  // From the top; fields on one height in the order they were added.
  std::stable_sort(fields.begin(), fields.end(), [](auto *a, auto *b) { return a->y < b->y; });
  if (action.field < 0 || static_cast<std::size_t>(action.field) >= fields.size())
    return ignore(outcome, "no edit field " + std::to_string(action.field));
  ControlRecord &field = *fields[action.field];
  if (!field.rendered) return ignore(outcome, "typed into a field that is not shown");
  field.text = action.text;
  outcome.result = ActionOutcome::Result::Done;
}

void press(HostPanel &panel, const PanelAction &action, ActionOutcome &outcome) {
  if (panel.keyHandler == nullptr) return ignore(outcome, "the panel takes no keys");
  outcome.result = ActionOutcome::Result::Done;
  outcome.keyResult = panel.keyHandler(&panel, panel.userData, action.key);
}

}  // namespace

int playScript(PanelHost::State &state, HostPanel &panel, PanelSession &session) {
  const PanelScript script = state.script;  // a handler may not change what is being played
  for (const PanelAction &action : script.actions) {
    session.outcomes.emplace_back();
    session.outcomes.back().action = action;
  }
  if (panel.openHandler != nullptr) {
    panel.openHandler(&panel, panel.userData);
    state.calls.push_back({.kind = PanelCall::Kind::OpenHandlerReturned});
  }
  for (ActionOutcome &outcome : session.outcomes) {
    if (panel.closed) break;
    switch (outcome.action.type) {
      case PanelAction::Type::Choose: choose(panel, outcome.action, outcome); break;
      case PanelAction::Type::Type: type(panel, outcome.action, outcome); break;
      case PanelAction::Type::Key: press(panel, outcome.action, outcome); break;
    }
  }
  session.closedByPlugin = panel.closed;
  return panel.closed || !script.cancel ? 1 : 0;
}

}  // namespace sim
