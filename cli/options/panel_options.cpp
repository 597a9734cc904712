// Run options to panel actions.
#include "cli/options/panel_options.h"

namespace cli {

namespace {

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
  if (options.mode == "mirror") actions.push_back(choose("X Mirror"));
  if (options.mode == "clone") actions.push_back(choose("StdClone"));
  if (options.copyGoals) actions.push_back(choose(" Enable", "make Goal"));
  if (options.copyTargets) actions.push_back(choose(" Enable", "make Targ"));
  if (options.prefix) {
    actions.push_back(choose("  Prefix"));
    actions.push_back(type(0, *options.prefix));
  } else if (options.suffix) {
    actions.push_back(choose("  Surfix"));
    actions.push_back(type(0, *options.suffix));
  } else if (options.replace) {
    actions.push_back(choose("Replace"));
    actions.push_back(type(0, *options.replace));
    if (options.with) actions.push_back(type(1, *options.with));
  }
  if (options.iconScale == "default") actions.push_back(choose(" Default"));
  if (options.iconScale == "length") actions.push_back(choose(" Length"));
  for (std::uint16_t key : options.keys) actions.push_back(press(key));
  script.cancel = options.cancel;
  return script;
}

}  // namespace cli
