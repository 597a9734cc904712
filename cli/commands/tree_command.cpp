// `tarvelo tree`: the hierarchy of a scene file.
#include <iostream>

#include "cli/commands/commands.h"
#include "cli/program/exit_status.h"
#include "cli/scene/scene_input.h"
#include "cli/scene/tree_print.h"

namespace cli {

int treeCommand(const std::string &scenePath, const std::string &contentFolder, bool details) {
  const std::optional<sim::SceneSource> contents = readSceneInput(scenePath, contentFolder, std::cerr);
  if (!contents) return kBadUsage;
  printTree(std::cout, contents->scene, details);
  return kRunCompleted;
}

}  // namespace cli
