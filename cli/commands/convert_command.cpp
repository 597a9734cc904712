// `tarvelo convert`: a scene file written in the other format, or a Layout
// scene in another version.
#include <iostream>

#include "cli/commands/commands.h"
#include "cli/outputs/output_file.h"
#include "cli/outputs/output_paths.h"
#include "cli/program/exit_status.h"
#include "cli/scene/scene_input.h"
#include "cli/text/display_text.h"
#include "sim/files/scene_conversion.h"

namespace cli {

// Checks the paths before reading anything, then converts and writes. A refused path, a scene that
// gives no source and a failed conversion or write all return kBadUsage, while warnings leave the
// status at kRunCompleted.
int convertCommand(const ConvertOptions &options) {
  OutputPaths outputs;
  outputs.scene = options.inputPath;
  outputs.output = options.outputPath;
  outputs.outputOption = "OUT";
  if (!outputPathsUsable(outputs, std::cerr)) return kBadUsage;
  // Only a note: the conversion goes on, and the version is still passed along below. Zero counts
  // as no version asked for.
  if (options.layoutVersion != 0 && !sim::writesLayoutScene(options.outputPath)) {
    std::cerr << "tarvelo: note: --lws-version " << options.layoutVersion
              << " does nothing here: OUT is written as JSON, since its name does not end in .lws\n";
  }
  const std::optional<sim::SceneSource> source = readSceneInput(options.inputPath, options.contentFolder, std::cerr, sim::writesLayoutScene(options.outputPath));
  if (!source) return kBadUsage;
  std::optional<std::string> failure;
  // Both ways of failing end in `failure`: a thrown SceneFileError, or the text that writeOutput
  // returns. Empty means success; exceptions of other types leave the function.
  try {
    const sim::ConvertedScene converted(
        source->scene, source->layout.get(), options.outputPath, options.layoutVersion,
        sim::layoutAsRead(source->layoutLines.get(), source->layoutScene.get(), source->scene));
    std::vector<std::string> warnings = converted.warnings();
    // A JSON scene that carries a Layout scene may hold what the Layout
    // scene cannot, as any JSON scene may.
    if (source->layout && sim::writesLayoutScene(options.outputPath)) {
      for (std::string &warning : sim::layoutLeavesOut(source->scene, options.outputPath)) warnings.push_back(std::move(warning));
    }
    // Printed before the write, so the warnings appear even when it fails.
    for (const std::string &warning : warnings) std::cerr << "tarvelo: warning: " << displayText(warning) << '\n';
    failure = writeOutput(options.outputPath, converted);
  } catch (const sim::SceneFileError &error) {
    // Copies the text, since the error object does not outlive the handler.
    failure = error.what();
  }
  if (!failure) return kRunCompleted;
  std::cerr << "tarvelo: " << displayText(options.outputPath) << ": cannot write the scene: " << displayText(*failure)
            << '\n';
  return kBadUsage;
}

}  // namespace cli
