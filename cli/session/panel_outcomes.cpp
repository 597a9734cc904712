// What the scripted user could not do in the options panel.
#include "cli/session/panel_outcomes.h"

#include "cli/text/display_text.h"
#include "contract/panel_texts.h"

namespace cli {

namespace {

// Gives the action as a bare verb phrase, because panelOutcomes puts it after "could not " and
// "could ".
std::string describeAction(const sim::PanelAction &action) {
  switch (action.type) {
    case sim::PanelAction::Type::Choose:
      return "choose \"" + action.item + "\"" + (action.row.empty() ? "" : " on the row \"" + action.row + "\"");
    case sim::PanelAction::Type::Type:
      return "type \"" + displayText(action.text) + "\" into edit field " + std::to_string(action.field);
    case sim::PanelAction::Type::Key:
      return "press key " + std::to_string(action.key);
  }
  // Reached only when the type is none of the enumerators; with no default in the switch, a
  // compiler can warn about an enumerator added later.
  return {};
}

}  // namespace

std::vector<std::string> panelOutcomes(const sim::HostOptions &options, const sim::PanelHost &panels) {
  std::vector<std::string> notes;
  const auto &script = options.panelScript;
  // Without a session there are no outcomes to read, so the script itself decides: one that has no
  // actions and does not cancel gives no note.
  if (panels.sessions().empty()) {
    if (!script.actions.empty() || script.cancel)
      notes.push_back("the options panel was not opened; the scripted user did nothing");
    return notes;
  }
  for (const sim::PanelSession &session : panels.sessions()) {
    for (const sim::ActionOutcome &outcome : session.outcomes) {
      // At most one note comes from each action. What a key or a text did is looked at only once
      // the action is known to be neither ignored nor unreached.
      if (outcome.result == sim::ActionOutcome::Result::Ignored) {
        notes.push_back("could not " + describeAction(outcome.action) + ": " + outcome.reason);
      } else if (outcome.result == sim::ActionOutcome::Result::NotReached) {
        notes.push_back("closed before the scripted user could " + describeAction(outcome.action));
      } else if (outcome.action.type == sim::PanelAction::Type::Key && outcome.keyResult == 0) {
        notes.push_back("key " + std::to_string(outcome.action.key) + " had no effect");
      } else if (outcome.action.type == sim::PanelAction::Type::Type && session.accepted &&
                 outcome.action.text.size() > tarvelo::kEditTextBytes) {
        // The limit counts bytes, not characters, and a text of exactly kEditTextBytes bytes gives
        // no note. Nor does a text in a session that was not accepted.
        notes.push_back("the text typed into edit field " + std::to_string(outcome.action.field) + " (" +
                        std::to_string(outcome.action.text.size()) + " bytes) was cut to its first " +
                        std::to_string(tarvelo::kEditTextBytes) + " bytes, as many as the field gives the plug-in");
      }
    }
  }
  return notes;
}

}  // namespace cli
