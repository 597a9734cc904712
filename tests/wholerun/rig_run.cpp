#include "rig_run.h"

#include "host/module.h"
#include "shell/build_thresholds.h"
#include "shell/module_entry.h"

namespace wholerun {

namespace {

sim::PanelAction choose(const std::string &item, const std::string &row = "") {
  sim::PanelAction action;
  action.type = sim::PanelAction::Type::Choose;
  action.item = item;
  action.row = row;
  return action;
}

sim::PanelAction typeText(int field, const std::string &text) {
  sim::PanelAction action;
  action.type = sim::PanelAction::Type::Type;
  action.field = field;
  action.text = text;
  return action;
}

const char *nameEditItem(NameEdit edit) {
  switch (edit) {
    case NameEdit::None: return "  None";
    case NameEdit::Prefix: return "  Prefix";
    case NameEdit::Suffix: return "  Surfix";
    case NameEdit::Replace: return "Replace";
  }
  return "  None";
}

// Every choice of the panel is made, so that no run depends on what an
// earlier run left in the option word.
sim::PanelScript panelScript(const RigCase &rig) {
  const RunChoices &c = rig.choices;
  sim::PanelScript s;
  s.actions.push_back(choose(c.mirror ? "X Mirror" : "StdClone"));
  s.actions.push_back(choose(c.copyGoals ? " Enable" : " Disable", "make Goal"));
  s.actions.push_back(choose(c.copyTargets ? " Enable" : " Disable", "make Targ"));
  s.actions.push_back(choose(nameEditItem(c.nameEdit)));
  if (rig.build >= tarvelo::kBuildIconScaleChoice) s.actions.push_back(choose(c.iconLength ? " Length" : " Default"));
  if (c.nameEdit != NameEdit::None) s.actions.push_back(typeText(0, c.editText));
  if (c.nameEdit == NameEdit::Replace && !c.replaceText.empty()) s.actions.push_back(typeText(1, c.replaceText));
  return s;
}

}  // namespace

RunOutcome runRig(const RigCase &rig, const Tamper &tamper) {
  sim::HostOptions options;
  options.build = rig.build;
  options.panelScript = panelScript(rig);
  options.answerQuestion = [](const sim::Message &) { return true; };
  sim::Host host(rig.scene, options);
  RunOutcome outcome;
  const ServerRecord &server = _mod_descrip.servers[0];
  outcome.result = server.activate(1, host.global(), host.commandSink(), nullptr);
  outcome.scene = host.scene();
  outcome.commands = host.commands();
  outcome.messages = host.messages();
  if (tamper) tamper(outcome.scene);
  return outcome;
}

}  // namespace wholerun
