// `tarvelo draw`: the picture of a scene file's rig.
#include <iostream>

#include "cli/commands.h"
#include "cli/display_text.h"
#include "cli/exit_status.h"
#include "cli/item_lookup.h"
#include "cli/output_paths.h"
#include "cli/rig_picture.h"
#include "cli/picture_file.h"
#include "sim/files/scene_file.h"
#include "sim/files/utf8_path.h"

namespace cli {

int drawCommand(const DrawOptions &options) {
  OutputPaths outputs;
  outputs.scene = options.scenePath;
  outputs.svg = options.outputPath;
  outputs.svgOption = "-o";
  // Checked first, so a bad output path is reported before the scene file is opened.
  if (!outputPathsUsable(outputs, std::cerr)) return kBadUsage;
  // Declared outside the try block because the selection and the picture need it after the reading
  // is done.
  sim::Scene scene;
  try {
    sim::SceneFileContents contents = sim::readSceneFile(sim::pathFromUtf8(options.scenePath));
    for (const std::string &warning : contents.warnings) {
      // Warnings and errors pass through displayText, so control characters in them reach the
      // terminal escaped.
      std::cerr << "tarvelo: warning: " << displayText(warning) << '\n';
    }
    scene = std::move(contents.scene);
  } catch (const sim::SceneFileError &error) {
    std::cerr << "tarvelo: " << displayText(error.what()) << '\n';
    return kBadUsage;
  }
  if (options.selectGiven) {
    const sim::Item *root = findNamedItem(scene, options.select, "--select", options.scenePath, std::cerr);
    if (root == nullptr) return kBadUsage;
    scene.select({root->id});
  }
  // branchRoles is called after --select and so sees the new selection. A picture that cannot be
  // written ends with kBadUsage, as a bad option does.
  return writePicture(options.outputPath, scene, branchRoles(scene), std::cerr) ? kRunCompleted : kBadUsage;
}

}  // namespace cli
