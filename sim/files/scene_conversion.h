// Converting a scene file between the formats: a Layout scene into JSON
// or into another version, a JSON scene into a Layout scene.  What the
// format written cannot hold is left out with a warning naming it.
#ifndef TARVELO_SIM_SCENE_CONVERSION_H
#define TARVELO_SIM_SCENE_CONVERSION_H

#include <optional>
#include <string>
#include <vector>

#include "sim/files/lws_writer.h"
#include "sim/files/scene_file.h"
#include "sim/files/scene_source.h"
#include "sim/files/text_sink.h"

namespace sim {

// The Layout scene version a JSON scene is converted to unless told.
inline constexpr int kDefaultLayoutVersion = 5;

// `scene`, read from the Layout scene `layout` or (null) from JSON, as the
// text of the file `outputPath`: a Layout scene when the name ends in .lws
// (any case), of `layoutVersion` (3, 4 or 5; 0 for the Layout scene's own,
// or kDefaultLayoutVersion from JSON), else JSON, written as it is walked
// (SceneText).  The constructor throws a SceneFileError saying why when the
// scene cannot be written so; `scene` must outlive the text.
// A source's Layout document as read, for writing a run on its scene
// back into it: where its lines stand (`lines`, SceneSource::layoutLines)
// with the scene the file gives, which is the file's own when the source
// carries one (`fileScene`, SceneSource::layoutScene) and else `begun`, the
// source's scene as the run began.  None when the lines were not kept.
std::optional<LwsAsRead> layoutAsRead(const LwsLayout *lines, const Scene *fileScene, const Scene &begun);

// What `scene` holds that a Layout scene cannot (the selection, parent in
// place, IK switched on, dynamic update, locks): a warning for each,
// naming it, in the file `outputPath`.  Said by every conversion to a
// Layout scene; a run written back into its Layout scene leaves its own
// selection and switches without a word.
std::vector<std::string> layoutLeavesOut(const Scene &scene, const std::string &outputPath);

class ConvertedScene final : public StreamedText {
 public:
  // `read`, when given, is `layout` as read (see LwsAsRead).
  ConvertedScene(const Scene &scene, const LwsDocument *layout, const std::string &outputPath, int layoutVersion,
                 std::optional<LwsAsRead> read = std::nullopt);
  void writeTo(TextSink &sink) const override;
  // What the format written cannot hold, each a line without a line break.
  const std::vector<std::string> &warnings() const { return warnings_; }

 private:
  std::vector<std::string> warnings_;
  std::optional<SceneText> json_;
  std::optional<Scene> newScene_;           // the scene made ready for the format written
  std::optional<LwsDocument> newDocument_;  // the start of a new Layout scene
  std::optional<LwsWrittenScene> layout_;
};

}  // namespace sim

#endif
