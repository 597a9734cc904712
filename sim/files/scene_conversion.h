// Converting a scene file between the formats: a Layout scene into JSON
// or into another version, a JSON scene into a Layout scene.  What the
// format written cannot hold is left out with a warning naming it.
#ifndef TARVELO_SIM_SCENE_CONVERSION_H
#define TARVELO_SIM_SCENE_CONVERSION_H

#include <string>
#include <vector>

#include "sim/files/scene_source.h"

namespace sim {

// The Layout scene version a JSON scene is converted to unless told.
inline constexpr int kDefaultLayoutVersion = 5;

struct ConvertedScene {
  std::string text;
  std::vector<std::string> warnings;  // each a line without a line break
};

// `scene`, read from the Layout scene `layout` or (null) from JSON, as the
// text of the file `outputPath`: a Layout scene when the name ends in .lws
// (any case), of `layoutVersion` (3, 4 or 5; 0 for the Layout scene's own,
// or kDefaultLayoutVersion from JSON), else JSON.  Throws a SceneFileError
// saying why when the scene cannot be written so.
ConvertedScene convertScene(const Scene &scene, const LwsDocument *layout, const std::string &outputPath,
                            int layoutVersion);

}  // namespace sim

#endif
