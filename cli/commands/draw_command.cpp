// `tarvelo draw`: the picture of a scene file's rig.
#include <iostream>

#include "cli/commands/commands.h"
#include "cli/program/exit_status.h"
#include "cli/scene/scene_input.h"
#include "cli/scene/item_lookup.h"
#include "cli/outputs/output_paths.h"
#include "cli/scene/rig_picture.h"
#include "cli/text/display_text.h"
#include "cli/outputs/picture_file.h"

namespace cli {

int drawCommand(const DrawOptions &options) {
  OutputPaths outputs;
  outputs.scene = options.scenePath;
  outputs.svg = options.outputPath;
  outputs.svgOption = "-o";
  // An unusable output path ends the command here, before the scene is read.
  if (!outputPathsUsable(outputs, std::cerr)) return kBadUsage;
  std::optional<sim::SceneSource> contents = readSceneInput(options.scenePath, options.contentFolder, std::cerr);
  if (!contents) return kBadUsage;
  sim::Scene &scene = contents->scene;
  // The separate flag tells an empty --select name from no --select at all: the empty name is
  // still looked up, while without the option the file's own selection stays.
  if (options.selectGiven) {
    const sim::Item *root = findNamedItem(scene, options.select, "--select", options.scenePath, std::cerr);
    if (root == nullptr) return kBadUsage;
    scene.select({root->id});
  }
  // The roles depend on the selection, so they are taken only after --select has changed it.
  const PictureRoles roles = branchRoles(scene);
  const PictureView view = pictureViewOf(options.labels, options.fit);
  // An empty branch gives --fit branch nothing to frame, so it is refused before writePicture
  // runs. The message tells the two causes apart by whether there is a current item.
  if (view.fitBranch && roles.branch.empty()) {
    const sim::Item *current = scene.current();
    std::cerr << "tarvelo: --fit branch: "
              << (current == nullptr ? std::string("nothing is selected")
                                     : "the selected item " + displayText(current->name) + " is not a bone")
              << ", so there is no branch to frame; name its bone with --select NAME\n";
    return kBadUsage;
  }
  return writePicture(options.outputPath, scene, roles, view, std::cerr) ? kRunCompleted : kBadUsage;
}

}  // namespace cli
