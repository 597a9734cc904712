#include "sim/files/scene_conversion.h"

#include "sim/files/lws_fields.h"

namespace sim {

namespace {

constexpr double kNewSceneFramesPerSecond = 30.0;

// What a JSON scene has that a Layout scene cannot hold, each a warning;
// meshes become nulls, since a Layout scene loads a mesh from its object
// file, which a JSON scene does not name.
Scene forLayout(const Scene &scene, const std::string &outputPath, std::vector<std::string> &warnings) {
  Scene out = scene;
  auto warn = [&](const std::string &what) { warnings.push_back(outputPath + ": " + what + ", which a Layout scene cannot hold, is left out"); };
  if (!scene.selection.empty()) warn("the selection");
  if (scene.parentInPlace) warn("parent in place");
  if (scene.ikEnabled) warn("IK switched on");
  if (scene.dynamicUpdate != Scene{}.dynamicUpdate) warn("the dynamic update setting");
  if (!scene.weightMaps.empty()) warn("the scene's weight map list");
  for (Item &item : out.items) {
    if (item.locked) warn("the lock of " + quotedForMessage(item.name));
    if (item.kind == Kind::Object && !item.weightMaps.empty()) warn("the weight maps of " + quotedForMessage(item.name));
    if (item.kind == Kind::Object && item.pointCount != 0) {
      warnings.push_back(outputPath + ": " + quotedForMessage(item.name) +
                         " is written as a null: a Layout scene loads a mesh from its object file, which the JSON scene does not name");
      item.pointCount = 0;
    }
  }
  return out;
}

// The start of a new Layout scene: the header and the time settings.
std::string newLayoutText(const Scene &scene, int version) {
  return "LWSC\n" + std::to_string(version) + "\n\nFirstFrame 1\nLastFrame 60\nFrameStep 1\nCurrentFrame " +
         lwsNumber(scene.time * kNewSceneFramesPerSecond) + "\nFramesPerSecond " + lwsNumber(kNewSceneFramesPerSecond) +
         "\n\n";
}

}  // namespace

std::optional<LwsAsRead> layoutAsRead(const LwsLayout *lines, const Scene *fileScene, const Scene &begun) {
  if (lines == nullptr) return std::nullopt;
  return LwsAsRead{*lines, fileScene != nullptr ? *fileScene : begun};
}

ConvertedScene::ConvertedScene(const Scene &source, const LwsDocument *layout, const std::string &outputPath,
                               int layoutVersion, std::optional<LwsAsRead> read) {
  if (!writesLayoutScene(outputPath)) {
    if (layout == nullptr) {
      json_.emplace(source);
      return;
    }
    // The Layout scene goes along whole, for what JSON has no field for.
    newScene_.emplace(source);
    newScene_->layoutScene = layout->text();
    json_.emplace(*newScene_);
    return;
  }
  if (layout != nullptr) {
    layout_.emplace(*layout, source, layoutVersion, read);
    return;
  }
  const int version = layoutVersion == 0 ? kDefaultLayoutVersion : layoutVersion;
  newScene_.emplace(forLayout(source, outputPath, warnings_));
  newDocument_.emplace(newLayoutText(*newScene_, version));
  layout_.emplace(*newDocument_, *newScene_, version);
}

void ConvertedScene::writeTo(TextSink &sink) const {
  if (json_) {
    json_->writeTo(sink);
  } else {
    layout_->writeTo(sink);
  }
}

}  // namespace sim
