// Writing a run's outputs.
#include "cli/session/run_outputs.h"

#include <string>

#include "cli/outputs/output_file.h"
#include "cli/outputs/picture_file.h"
#include "cli/scene/rig_picture.h"
#include "cli/text/display_text.h"
#include "sim/files/scene_conversion.h"

namespace cli {

namespace {

// Writes one output, as its text is made: gives false, with a message,
// when it cannot.
bool writeFile(const std::string &path, const sim::StreamedText &text, const char *what, std::ostream &err) {
  if (auto failure = writeOutput(path, text)) {
    err << "tarvelo: " << displayText(path) << ": cannot write the " << what << ": " << displayText(*failure) << '\n';
    return false;
  }
  return true;
}

bool writeFile(const std::string &path, std::string_view text, const char *what, std::ostream &err) {
  return writeFile(path, sim::WholeText(text), what, err);
}

// The scene after the run, in the format the output's name asks for.  A
// JSON scene is written as it is walked, so that a fault found in it
// (which the host never makes) is found while it is written: a new file
// is then dropped, and the message is the same.
bool writeScene(const RunRequest &request, const sim::Scene &before, const sim::Scene &after, std::ostream &err) {
  try {
    const sim::ConvertedScene converted(
        after, request.layoutSource.get(), request.outputPath, 0,
        sim::layoutAsRead(request.layoutLines.get(), request.layoutScene.get(), before));
    for (const std::string &warning : converted.warnings()) err << "tarvelo: warning: " << displayText(warning) << '\n';
    return writeFile(request.outputPath, converted, "scene", err);
  } catch (const sim::SceneFileError &error) {
    err << "tarvelo: " << displayText(request.outputPath) << ": cannot write the scene: " << displayText(error.what())
        << '\n';
    return false;
  }
}

// The log holds exactly the command lines sent.
std::string logText(const std::vector<sim::CommandRecord> *commands) {
  std::string text;
  if (commands != nullptr) {
    for (const sim::CommandRecord &record : *commands) text += record.line + '\n';
  }
  return text;
}

}  // namespace

int writeOutputs(const RunRequest &request, const RunResults &results, RunReport &report, ExitStatus status,
                 std::ostream &err) {
  bool written = true;
  if (!request.logPath.empty()) written &= writeFile(request.logPath, logText(results.commands), "command log", err);
  if (!request.tracePath.empty()) written &= writeFile(request.tracePath, results.trace, "trace", err);
  if (results.after != nullptr) {
    if (!request.outputPath.empty()) written &= writeScene(request, *results.before, *results.after, err);
    if (!request.svgPath.empty())
      written &= writePicture(request.svgPath, *results.after, runRoles(*results.before, *results.after), request.picture,
                              err);
  }
  int exit = written ? status : kBadUsage;
  if (request.reportPath.empty()) return exit;
  report.exit = exit;
  return writeFile(request.reportPath, reportJson(report), "report", err) ? exit : kBadUsage;
}

}  // namespace cli
