// `tarvelo demo`: the built-in rig with Arm_L selected at frame 0, cloned
// with "X Mirror", "make Goal" and the name edit Replace _L by _R,
// questions answered yes; after the run, each clone beside its source.
#include <iostream>

#include "cli/commands/commands.h"
#include "cli/commands/demo_rig.h"
#include "cli/report/demo_table.h"
#include "cli/program/exit_status.h"
#include "cli/commands/run_request.h"
#include "cli/options/panel_options.h"
#include "cli/options/question_answers.h"
#include "sim/files/scene_file.h"

namespace cli {

int demoCommand(const RunOptions &outputs, const char *argv0) {
  std::optional<StartedRequest> started = startRequest(outputs, argv0);
  if (!started) return kBadUsage;
  RunRequest &request = started->request;
  try {
    request.scene = sim::parseScene(demoRigText(), "demo-rig.json (built in)").scene;
  } catch (const sim::SceneFileError &error) {
    std::cerr << "tarvelo: " << error.what() << '\n';
    return kBadUsage;
  }
  sim::Scene &scene = request.scene;
  const sim::Item *arm = scene.findByName("Arm_L");
  if (arm == nullptr) {
    std::cerr << "tarvelo: the built-in rig has no Arm_L\n";
    return kBadUsage;
  }
  scene.select({arm->id});
  scene.time = 0.0;

  RunOptions demo;
  demo.mode = "mirror";
  demo.replace = "_L";
  demo.with = "_R";
  demo.copyGoals = true;
  request.host.build = scene.build.value_or(sim::kNewestBuild);
  request.host.panelScript = panelScriptFor(demo);
  std::ostream &report = *started->report;
  request.host.answerQuestion = questionAnswerer(AnswerPolicy::Yes, {}, messageEncoding(request.host.build), report, std::cin);
  request.printTrees = true;
  request.afterRun = printCloneTable;
  report << "Demo: Arm_L of the built-in rig (examples/demo-rig.json) at frame 0, \"X Mirror\", \"make Goal\",\n"
            "Replace _L by _R\n\n";
  request.endsProgram = true;
  return runSession(std::move(request), report, std::cerr);
}

}  // namespace cli
