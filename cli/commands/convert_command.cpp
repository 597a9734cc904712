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

int convertCommand(const ConvertOptions &options) {
  OutputPaths outputs;
  outputs.scene = options.inputPath;
  outputs.output = options.outputPath;
  if (!outputPathsUsable(outputs, std::cerr)) return kBadUsage;
  const std::optional<sim::SceneSource> source = readSceneInput(options.inputPath, options.contentFolder, std::cerr);
  if (!source) return kBadUsage;
  sim::ConvertedScene converted;
  try {
    converted = sim::convertScene(source->scene, source->layout.get(), options.outputPath, options.layoutVersion);
  } catch (const sim::SceneFileError &error) {
    std::cerr << "tarvelo: " << displayText(options.outputPath) << ": cannot write the scene: " << displayText(error.what())
              << '\n';
    return kBadUsage;
  }
  for (const std::string &warning : converted.warnings) std::cerr << "tarvelo: warning: " << displayText(warning) << '\n';
  if (auto failure = writeOutput(options.outputPath, converted.text)) {
    std::cerr << "tarvelo: " << displayText(options.outputPath) << ": cannot write the scene: " << displayText(*failure)
              << '\n';
    return kBadUsage;
  }
  return kRunCompleted;
}

}  // namespace cli
