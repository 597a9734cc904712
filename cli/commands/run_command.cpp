// `tarvelo run`: the scene, the options and the panel script made into one
// run request.
#include <cmath>
#include <iostream>
#include <optional>
#include <vector>

#include "cli/commands/commands.h"
#include "cli/report/demo_table.h"
#include "cli/text/display_text.h"
#include "cli/program/exit_status.h"
#include "cli/scene/scene_input.h"
#include "cli/scene/item_lookup.h"
#include "cli/options/option_checks.h"
#include "cli/commands/run_request.h"
#include "cli/options/panel_options.h"
#include "cli/options/question_answers.h"
#include "cli/report/selection_note.h"
#include "cli/program/terminal.h"
#include "sim/files/scene_source.h"

namespace cli {

int runCommand(const RunOptions &options, const char *argv0) {
  // A scene file holds finite times only: -o could not write another.
  if (options.time && !std::isfinite(*options.time)) {
    std::cerr << "tarvelo: --time: expected a finite number of seconds\n";
    return kBadUsage;
  }
  const OptionCheck check = checkPanelOptions(options);
  // All refusals are printed before the command gives up, so several faults show in one go; notes
  // appear only when nothing was refused.
  for (const std::string &refusal : check.refusals) std::cerr << "tarvelo: " << refusal << '\n';
  if (!check.refusals.empty()) return kBadUsage;
  for (const std::string &note : check.notes) std::cerr << "tarvelo: note: " << note << '\n';

  const QuestionAnswers answers = parseAnswers(options.answers);
  // A result shorter than the list means that a question came up twice: two answers to "frame"
  // leave one entry, 1 against 2.
  if (answers.size() != options.answers.size()) {
    std::cerr << "tarvelo: --answer: a question is answered once; it was given more than one answer\n";
    return kBadUsage;
  }

  std::optional<StartedRequest> started = startRequest(options, argv0);
  if (!started) return kBadUsage;
  RunRequest &request = started->request;
  std::optional<sim::SceneSource> contents = readSceneInput(options.scenePath, options.contentFolder, std::cerr,
                                                                 sim::writesLayoutScene(options.outputPath));
  if (!contents) return kBadUsage;
  request.scene = std::move(contents->scene);
  request.sceneWarnings = std::move(contents->warnings);
  request.layoutSource = std::move(contents->layout);
  request.layoutLines = std::move(contents->layoutLines);
  request.layoutScene = std::move(contents->layoutScene);
  // Taken after the move, so the selection and time set below land in the scene that runSession
  // receives. It must not be used once request has been moved.
  sim::Scene &scene = request.scene;
  // With no --select, the selection read from the file stands.
  if (!options.select.empty()) {
    const std::optional<std::vector<std::uint64_t>> selection =
        findNamedItems(scene, options.select, "--select", options.scenePath, std::cerr);
    if (!selection) return kBadUsage;
    scene.select(*selection);
  }
  if (options.time) scene.time = *options.time;
  // Asked after --select is applied, so the note speaks of the selection the run will use.
  if (std::optional<std::string> note = severalBonesNote(scene)) std::cerr << "tarvelo: note: " << *note << '\n';

  // The stream is std::cout or std::cerr, not a part of request, so this reference stays valid
  // when request is moved away.
  std::ostream &report = *started->report;
  // --build wins over the build the scene names; the newest build serves when neither is given. It
  // is set before questionAnswerer is called, because the message encoding is derived from it.
  request.host.build = options.build ? *options.build : scene.build.value_or(sim::kNewestBuild);
  request.host.panelScript = panelScriptFor(options);
  request.host.answerQuestion =
      questionAnswerer(answerPolicy(options.yes, options.no, standardInputIsTerminal()), answers,
                       messageEncoding(request.host.build), report, std::cin);
  request.tracePath = options.tracePath;
  request.quiet = options.quiet;
  request.reportPath = options.reportPath;
  if (options.table) request.afterRun = printCloneTable;
  request.endsProgram = true;
  return runSession(std::move(request), report, std::cerr);
}

}  // namespace cli
