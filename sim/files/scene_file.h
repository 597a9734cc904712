// Scene files: a scene and its interface state as JSON text.
//
// Items are named, not numbered: parent, target, goal and object refer to
// items by their unique name, and the selection lists names.  Item serials
// follow the order of the items in the file, so that identifiers are the
// same at every reading.  An omitted field takes the value a new item has.
// Angles are in degrees in the file and in radians in the Scene.  The
// format is described in docs/scene-format.md.
#ifndef TARVELO_SIM_SCENE_FILE_H
#define TARVELO_SIM_SCENE_FILE_H

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sim/scene/scene.h"

namespace sim {

// A scene file that cannot be read.  what() names the file, the place in
// it (a JSON path such as items[3].parent, or line and column for a syntax
// error) and what was expected there.
class SceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the scene in `text`; `fileName` only names the source in errors.
Scene parseScene(std::string_view text, const std::string &fileName);

// Reads the scene file at `path`.
Scene readSceneFile(const std::filesystem::path &path);

// The scene as file text, in the format that parseScene reads.
std::string formatScene(const Scene &scene);

// Writes formatScene(scene) to `path` through replaceFile, so that a failed
// write leaves the file there as it was (the scene read, when it is named
// as the output); throws SceneFileError when the file cannot be written.
void writeSceneFile(const Scene &scene, const std::filesystem::path &path);

}  // namespace sim

#endif
