#include "cli/scene/scene_input.h"

#include "cli/text/display_text.h"
#include "sim/files/utf8_path.h"

namespace cli {

std::optional<sim::SceneSource> readSceneInput(const std::string &path, const std::string &contentFolder,
                                               std::ostream &err) {
  try {
    sim::SceneSource contents = sim::readSceneSource(sim::pathFromUtf8(path), sim::kMaxSceneFileBytes,
                                                   contentFolder.empty() ? std::filesystem::path() : sim::pathFromUtf8(contentFolder));
    for (const std::string &warning : contents.warnings) err << "tarvelo: warning: " << displayText(warning) << '\n';
    return contents;
  } catch (const sim::SceneFileError &error) {
    err << "tarvelo: " << displayText(error.what()) << '\n';
    return std::nullopt;
  }
}

}  // namespace cli
