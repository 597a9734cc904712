// Run options to panel actions.
#include "cli/options/panel_options.h"

#include "contract/panel_texts.h"

namespace cli {

namespace {

// Turns the run options into the list of clicks, typed texts and key presses that the simulated
// user performs in the panel. Three small helpers build one action each and fill in only the
// fields its type uses; panelScriptFor appends them in a fixed order and sets the cancel flag
// last.
sim::PanelAction choose(std::string item, std::string row = {}) {
  sim::PanelAction action;
  action.type = sim::PanelAction::Type::Choose;
  action.item = std::move(item);
  action.row = std::move(row);
  return action;
}

sim::PanelAction type(int field, std::string text) {
  sim::PanelAction action;
  action.type = sim::PanelAction::Type::Type;
  action.field = field;
  action.text = std::move(text);
  return action;
}

sim::PanelAction press(std::uint16_t key) {
  sim::PanelAction action;
  action.type = sim::PanelAction::Type::Key;
  action.key = key;
  return action;
}

}  // namespace

sim::PanelScript panelScriptFor(const RunOptions &options) {
  sim::PanelScript script;
  auto &actions = script.actions;
  if (options.mode == "mirror") actions.push_back(choose(tarvelo::kXMirrorItem));
  if (options.mode == "clone") actions.push_back(choose(tarvelo::kStdCloneItem));
  // Both rows offer the same item text, so the row's label has to say which one is meant.
  if (options.copyGoals) actions.push_back(choose(tarvelo::kEnableItem, tarvelo::kMakeGoalRow));
  if (options.copyTargets) actions.push_back(choose(tarvelo::kEnableItem, tarvelo::kMakeTargRow));
  // The tests ask whether the option was given, not whether its text is empty: an empty prefix
  // still chooses the item and types an empty text.
  if (options.prefix) {
    actions.push_back(choose(tarvelo::kPrefixItem));
    actions.push_back(type(0, *options.prefix));
  } else if (options.suffix) {
    actions.push_back(choose(tarvelo::kSuffixItem));
    actions.push_back(type(0, *options.suffix));
  } else if (options.replace) {
    actions.push_back(choose(tarvelo::kReplaceItem));
    actions.push_back(type(0, *options.replace));
    // --replace L --with R gives three actions: choose the item, type L into field 0, type R into
    // field 1. Without --with, field 1 is not typed into.
    if (options.with) actions.push_back(type(1, *options.with));
  }
  if (options.iconScale == "default") actions.push_back(choose(tarvelo::kDefaultScaleItem));
  if (options.iconScale == "length") actions.push_back(choose(tarvelo::kLengthScaleItem));
  for (std::uint16_t key : options.keys) actions.push_back(press(key));
  script.cancel = options.cancel;
  return script;
}

}  // namespace cli
