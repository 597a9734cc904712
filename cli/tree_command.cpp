// `tarvelo tree`: the hierarchy of a scene file.
#include <iostream>

#include "cli/commands.h"
#include "cli/display_text.h"
#include "cli/exit_status.h"
#include "cli/tree_print.h"
#include "sim/files/scene_file.h"
#include "sim/files/utf8_path.h"

namespace cli {

int treeCommand(const std::string &scenePath, bool details) {
  try {
    const sim::SceneFileContents contents = sim::readSceneFile(sim::pathFromUtf8(scenePath));
    // Warnings and errors quote the file's keys and texts, which may hold
    // any character, and name the file by the path given.
    for (const std::string &warning : contents.warnings) {
      std::cerr << "tarvelo: warning: " << displayText(warning) << '\n';
    }
    printTree(std::cout, contents.scene, details);
  } catch (const sim::SceneFileError &error) {
    std::cerr << "tarvelo: " << displayText(error.what()) << '\n';
    return kBadUsage;
  }
  return kRunCompleted;
}

}  // namespace cli
