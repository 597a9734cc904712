// Checking the output paths together.
#include "cli/outputs/output_paths.h"

#include <filesystem>
#include <system_error>
#include <variant>
#include <vector>

#include "cli/text/display_text.h"
#include "cli/outputs/output_file.h"
#include "cli/program/plugin_path.h"
#include "sim/files/utf8_path.h"

namespace cli {

namespace {

// Refers to the path inside OutputPaths rather than copying it: outputPathsUsable tells which
// output an entry is by the address of its path, so a copy here would break those comparisons.
struct Output {
  const char *option;
  const std::string &path;
};

// Two outputs clash here when both plans go to the same standard stream, as "-" and /dev/stdout do
// under two spellings. A refused path holds a message instead of a plan and matches nothing.
bool sameStream(const std::variant<OutputPlan, std::string> &a, const std::variant<OutputPlan, std::string> &b) {
  const auto *planA = std::get_if<OutputPlan>(&a);
  const auto *planB = std::get_if<OutputPlan>(&b);
  if (planA == nullptr || planB == nullptr || planA->way != planB->way) return false;
  return planA->way == OutputPlan::Way::StandardOutput || planA->way == OutputPlan::Way::StandardError;
}

}  // namespace

bool outputPathsUsable(const OutputPaths &paths, std::ostream &err) {
  std::vector<Output> outputs;
  if (!paths.output.empty()) outputs.push_back({paths.outputOption, paths.output});
  if (!paths.log.empty()) outputs.push_back({"--log", paths.log});
  if (!paths.trace.empty()) outputs.push_back({"--trace", paths.trace});
  if (!paths.svg.empty()) outputs.push_back({paths.svgOption, paths.svg});
  if (!paths.report.empty()) outputs.push_back({"--report", paths.report});
  bool usable = true;
  std::vector<std::variant<OutputPlan, std::string>> plans;
  for (const Output &output : outputs) {
    // A refused path keeps its entry too, so that plans[i] stays the plan of outputs[i] in the
    // pair check below. The loop goes on after a refusal, so that one call reports the faults of
    // all outputs.
    plans.push_back(planOutput(output.path));
    if (const auto *refusal = std::get_if<std::string>(&plans.back())) {
      err << "tarvelo: " << output.option << ' ' << displayText(output.path) << ": " << displayText(*refusal) << '\n';
      usable = false;
    }
  }
  const std::filesystem::path program = runningProgram();
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const Output &output = outputs[i];
    const std::string named = "tarvelo: " + std::string(output.option) + ' ' + displayText(output.path) + ": ";
    if (!paths.scene.empty() && sameFile(output.path, paths.scene)) {
      std::error_code error;
      const std::filesystem::file_status scene = std::filesystem::status(sim::pathFromUtf8(paths.scene), error);
      // A scene that exists but is no regular file is refused for every output, also for -o. A
      // regular scene file falls through to the next test, where -o may pass.
      if (std::filesystem::exists(scene) && !std::filesystem::is_regular_file(scene)) {
        err << named << "names the pipe or device that the scene is read from\n";
        usable = false;
      } else if (&output.path != &paths.output) {
        err << named << "names the scene file, which "
            << (&output.path == &paths.svg ? "a picture may not replace" : "only -o may change") << '\n';
        usable = false;
      }
    }
    if (!paths.plugin.empty() && sameFile(output.path, paths.plugin)) {
      err << named << "names the plug-in library, which the run loads\n";
      usable = false;
    }
    // The path is empty when the system cannot name the running program; the check is then
    // skipped.
    if (!program.empty() && sameFile(output.path, sim::utf8Text(program))) {
      err << named << "names tarvelo's own program, which is running\n";
      usable = false;
    }
    // Looking only at earlier outputs takes each pair once: three outputs give (1,0), (2,0) and
    // (2,1), and the message names the later one first.
    for (std::size_t k = 0; k < i; ++k) {
      if (sameStream(plans[i], plans[k]) || sameFile(output.path, outputs[k].path)) {
        err << named << "names the same file as " << outputs[k].option << ' ' << displayText(outputs[k].path) << '\n';
        usable = false;
      }
    }
  }
  return usable;
}

bool writesStandardOutput(const OutputPaths &paths) {
  for (const std::string *path : {&paths.output, &paths.log, &paths.trace, &paths.svg, &paths.report}) {
    if (path->empty()) continue;
    // Plans afresh, so the answer holds for the file system at this moment; a path that is refused
    // does not count as standard output.
    auto plan = planOutput(*path);
    if (const auto *planned = std::get_if<OutputPlan>(&plan);
        planned != nullptr && planned->way == OutputPlan::Way::StandardOutput)
      return true;
  }
  return false;
}

}  // namespace cli
