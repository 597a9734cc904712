// Scene files: a scene and its interface state as JSON text.
//
// Items are named, not numbered: parent, target, goal and object refer to
// items by their unique name, and the selection lists names.  Item serials
// follow the order of the items in the file, so that identifiers are the
// same at every reading.  An omitted field takes the value a new item has
// (a bone is active, though).  Angles are in degrees in the file and in
// radians in the Scene.  The fields are those of the tables in
// field_tables.h; the format is described in docs/scene-format.md.
#ifndef TARVELO_SIM_SCENE_FILE_H
#define TARVELO_SIM_SCENE_FILE_H

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sim/files/text_sink.h"
#include "sim/scene/scene.h"

namespace sim {

// A scene file that cannot be read.  what() names the file, the place in
// it (a JSON path such as items[3].parent, or line and column for a syntax
// error) and what was expected there.
class SceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most a scene file may hold, 1 GiB: a file or stream that goes on
// beyond it is refused rather than read until memory runs out.
inline constexpr std::size_t kMaxSceneFileBytes = std::size_t{1} << 30;

// The deepest a scene file may nest its arrays and objects, far beyond its
// own fields.  A deeper file is refused where the parser meets the level
// past it: a file of nothing but brackets would otherwise cost a few
// hundred bytes of memory per byte, and the path of a fault deep inside it
// time quadratic in its depth.
inline constexpr std::size_t kMaxSceneFileNesting = 32;

// What a scene file gives: the scene, and the warnings to show the user
// about what was read but may not be meant (a name with a control
// character), each a line naming the file and the place, without a line
// break or any other control character.
struct SceneFileContents {
  Scene scene;
  std::vector<std::string> warnings;
};

// Reads the scene in `text`; `fileName` only names the source in errors.
SceneFileContents parseScene(std::string_view text, const std::string &fileName);

// Reads the scene file at `path`, of at most `maxBytes`.
SceneFileContents readSceneFile(const std::filesystem::path &path, std::size_t maxBytes = kMaxSceneFileBytes);

// The scene as file text, in the format that parseScene reads, made as it
// is written: each item on a line of its own, with only the fields that
// differ from what the reader takes when they are left out.
class SceneText final : public StreamedText {
 public:
  explicit SceneText(const Scene &scene);
  void writeTo(TextSink &sink) const override;

 private:
  const Scene &scene_;
  // The items written under another name than their own: the second and
  // later of one name, with their copy numbers.
  std::unordered_map<std::uint64_t, std::string> renamed_;
};

// The whole of SceneText(scene) in a string.
std::string formatScene(const Scene &scene);

}  // namespace sim

#endif
