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
#include "cli/outputs/output_paths.h"
#include "cli/options/panel_options.h"
#include "cli/program/plugin_path.h"
#include "cli/options/question_answers.h"
#include "cli/session/run_session.h"
#include "cli/report/selection_note.h"
#include "cli/program/terminal.h"
#include "sim/files/scene_source.h"
#include "sim/files/utf8_path.h"

namespace cli {

int runCommand(const RunOptions &options, const char *argv0) {
  // A scene file holds finite times only: -o could not write another.
  if (options.time && !std::isfinite(*options.time)) {
    std::cerr << "tarvelo: --time: expected a finite number of seconds\n";
    return kBadUsage;
  }
  const OptionCheck check = checkPanelOptions(options);
  for (const std::string &refusal : check.refusals) std::cerr << "tarvelo: " << refusal << '\n';
  if (!check.refusals.empty()) return kBadUsage;
  for (const std::string &note : check.notes) std::cerr << "tarvelo: note: " << note << '\n';

  const QuestionAnswers answers = parseAnswers(options.answers);
  if (answers.size() != options.answers.size()) {
    std::cerr << "tarvelo: --answer: a question is answered once; it was given more than one answer\n";
    return kBadUsage;
  }

  RunRequest request;
  const PluginChoice plugin = choosePlugin(options.pluginPath, argv0);
  request.plugin = plugin.path;
  request.pluginNotFoundIn = plugin.notFoundIn;
  const OutputPaths outputs = outputPathsOf(options, sim::utf8Text(request.plugin));
  if (!outputPathsUsable(outputs, std::cerr)) return kBadUsage;
  std::optional<sim::SceneSource> contents = readSceneInput(options.scenePath, options.contentFolder, std::cerr,
                                                                 sim::writesLayoutScene(options.outputPath));
  if (!contents) return kBadUsage;
  request.scene = std::move(contents->scene);
  request.sceneWarnings = std::move(contents->warnings);
  request.layoutSource = std::move(contents->layout);
  request.layoutRead = std::move(contents->layoutRead);
  sim::Scene &scene = request.scene;
  if (!options.select.empty()) {
    const std::optional<std::vector<std::uint64_t>> selection =
        findNamedItems(scene, options.select, "--select", options.scenePath, std::cerr);
    if (!selection) return kBadUsage;
    scene.select(*selection);
  }
  if (options.time) scene.time = *options.time;
  if (std::optional<std::string> note = severalBonesNote(scene)) std::cerr << "tarvelo: note: " << *note << '\n';

  // An output on the standard output holds that file alone.
  std::ostream &report = writesStandardOutput(outputs) ? std::cerr : std::cout;
  request.host.build = options.build ? *options.build : scene.build.value_or(sim::kNewestBuild);
  request.host.panelScript = panelScriptFor(options);
  request.host.answerQuestion =
      questionAnswerer(answerPolicy(options.yes, options.no, standardInputIsTerminal()), answers,
                       messageEncoding(request.host.build), report, std::cin);
  request.logPath = options.logPath;
  request.outputPath = options.outputPath;
  request.svgPath = options.svgPath;
  request.picture = pictureViewOf(options.labels, {});
  request.tracePath = options.tracePath;
  request.quiet = options.quiet;
  request.reportPath = options.reportPath;
  if (options.table) request.afterRun = printCloneTable;
  return runSession(std::move(request), report, std::cerr);
}

}  // namespace cli
