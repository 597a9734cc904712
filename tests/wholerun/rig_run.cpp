/*
 * Carries one rig case through the plug-in: the case's options become scripted panel answers, a
 * host is built from them with the rig's scene and build, the server runs in it, and its scene,
 * commands and messages are taken into the outcome before any tampering.
 */
#include "rig_run.h"

#include "contract/build_thresholds.h"
#include "unit/run_support.h"

namespace wholerun {

namespace {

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
run_test::Choices panelChoices(const RigCase &rig) {
  const RunChoices &c = rig.choices;
  run_test::Choices choices;
  choices.actMode = c.mirror ? "X Mirror" : "StdClone";
  choices.copyGoals = c.copyGoals;
  choices.copyTargets = c.copyTargets;
  choices.nameEdit = nameEditItem(c.nameEdit);
  choices.editText = c.nameEdit != NameEdit::None ? c.editText : "";
  choices.replaceText = c.nameEdit == NameEdit::Replace ? c.replaceText : "";
  // This answer follows from the build alone; the case's own icon choice goes in iconLength.
  choices.iconScale = rig.build >= tarvelo::kBuildIconScaleChoice;
  choices.iconLength = c.iconLength;
  return choices;
}

}  // namespace

RunOutcome runRig(const RigCase &rig, const Tamper &tamper) {
  sim::Host host(rig.scene, run_test::hostOptions(panelChoices(rig), rig.build));
  RunOutcome outcome;
  outcome.result = run_test::runServer(host);
  outcome.scene = host.scene();
  outcome.commands = host.commands();
  outcome.messages = host.messages();
  // The default Tamper is empty, and calling an empty std::function throws.
  if (tamper) tamper(outcome.scene);
  return outcome;
}

}  // namespace wholerun
