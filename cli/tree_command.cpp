// `tarvelo tree`: the hierarchy of a scene file.
#include <iostream>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/tree_print.h"
#include "sim/files/scene_file.h"

namespace cli {

int treeCommand(const std::string &scenePath) {
  try {
    printTree(std::cout, sim::readSceneFile(scenePath));
  } catch (const sim::SceneFileError &error) {
    std::cerr << "tarvelo: " << error.what() << '\n';
    return kBadUsage;
  }
  return kRunCompleted;
}

}  // namespace cli
