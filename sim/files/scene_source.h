// A scene file of either format, told apart by its content: a file that
// begins "LWSC" is a Layout scene, any other a JSON scene.  A Layout
// scene's text is kept, so that the scene after a run can be written back
// into it.
#ifndef TARVELO_SIM_SCENE_SOURCE_H
#define TARVELO_SIM_SCENE_SOURCE_H

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "sim/files/lws_document.h"
#include "sim/files/scene_file.h"

namespace sim {

struct LwsLayout;

struct SceneSource : SceneFileContents {
  std::shared_ptr<const LwsDocument> layout;  // the Layout scene's text; null for JSON
  // Where the Layout scene's lines stand, when the source was read to be
  // written back: the writer then need not read it again.
  std::shared_ptr<const LwsLayout> layoutLines;
  // The scene the Layout file gives, when `scene` is not it: a Layout
  // scene carried in a JSON file (the JSON scene is the file's with what
  // the JSON changed).  Null when `scene` was read from the file itself.
  std::shared_ptr<const Scene> layoutScene;
};

// Reads the scene in `text` / in the file at `path` (of at most
// `maxBytes`), in the format its content says.  A Layout scene is read
// from a regular file; anything else is read as JSON.
SceneSource parseSceneSource(std::string_view text, const std::string &fileName);
// A Layout scene's loaded objects take their point counts and weight maps
// from their object files, found relative to `contentFolder` (by default
// the scene's folder, then the folder above it) or where an absolute path
// says: a file that is missing or of an older format is a warning, and the
// object a mesh whose weight maps are unknown; a bad one is a fault.
// `forWriting` keeps where the Layout scene's lines stand (layoutLines).
SceneSource readSceneSource(const std::filesystem::path &path, std::size_t maxBytes = kMaxSceneFileBytes,
                            const std::filesystem::path &contentFolder = {}, bool forWriting = false);

// Whether an output file named `path` is a Layout scene: its name ends in
// .lws (any case).
bool writesLayoutScene(const std::string &path);

}  // namespace sim

#endif
