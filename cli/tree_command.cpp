// `tarvelo tree`: the hierarchy of a scene file.
#include <iostream>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/tree_print.h"
#include "sim/files/scene_file.h"

namespace cli {

int treeCommand(const std::string &scenePath) {
  try {
    const sim::SceneFileContents contents = sim::readSceneFile(scenePath);
    for (const std::string &warning : contents.warnings) std::cerr << "tarvelo: warning: " << warning << '\n';
    printTree(std::cout, contents.scene);
  } catch (const sim::SceneFileError &error) {
    std::cerr << "tarvelo: " << error.what() << '\n';
    return kBadUsage;
  }
  return kRunCompleted;
}

}  // namespace cli
