#include "sim/files/scene_conversion.h"

#include <algorithm>

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>

#include "sim/files/lws_fields.h"

namespace sim {

namespace {

constexpr double kNewSceneFramesPerSecond = 30.0;

// The warning that `what` is left out of the Layout scene `outputPath`.
std::string leftOutOfLayout(const std::string &outputPath, const std::string &what) {
  return outputPath + ": " + what + ", which a Layout scene cannot hold, is left out";
}

// A JSON scene made ready for a new Layout scene, with the warnings of
// layoutLeavesOut; its weight map lists are left out with a warning too,
// and meshes become nulls, since a Layout scene loads a mesh, and learns
// its maps, from its object file, which a JSON scene does not name.
Scene forLayout(const Scene &scene, const std::string &outputPath, std::vector<std::string> &warnings) {
  Scene out = scene;
  for (std::string &warning : layoutLeavesOut(scene, outputPath)) warnings.push_back(std::move(warning));
  auto warn = [&](const std::string &what) { warnings.push_back(leftOutOfLayout(outputPath, what)); };
  if (!scene.weightMaps.empty()) warn("the scene's weight map list");
  for (Item &item : out.items) {
    if (item.kind == Kind::Object && !item.weightMaps.empty()) warn("the weight maps of " + quotedForMessage(item.name));
    if (item.kind == Kind::Object && item.pointCount != 0) {
      warnings.push_back(outputPath + ": " + quotedForMessage(item.name) +
                         " is written as a null: a Layout scene loads a mesh from its object file, which the JSON scene does not name");
      item.pointCount = 0;
    }
  }
  return out;
}

// Where the first byte of `text` that is no part of a well-formed UTF-8
// character stands, if one does; the bytes below 0x80 are found first at
// once, since most scenes hold no others.
std::optional<std::size_t> firstNonUtf8(const std::string &text) {
  const auto wide = std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (wide == text.end()) return std::nullopt;
  const auto from = static_cast<std::size_t>(wide - text.begin());
  rapidjson::MemoryStream in(text.data() + from, text.size() - from);
  struct NoCopy {
    void Put(char) {}
  } none;  // the validation copies each byte it takes to an output
  while (from + in.Tell() < text.size()) {
    const std::size_t at = from + in.Tell();
    if (!rapidjson::UTF8<>::Validate(in, none)) return at;
  }
  return std::nullopt;
}

// The start of a new Layout scene: the header and the time settings.
std::string newLayoutText(const Scene &scene, int version) {
  return "LWSC\n" + std::to_string(version) + "\n\nFirstFrame 1\nLastFrame 60\nFrameStep 1\nCurrentFrame " +
         lwsNumber(scene.time * kNewSceneFramesPerSecond) + "\nFramesPerSecond " + lwsNumber(kNewSceneFramesPerSecond) +
         "\n\n";
}

}  // namespace

std::vector<std::string> layoutLeavesOut(const Scene &scene, const std::string &outputPath) {
  std::vector<std::string> warnings;
  auto warn = [&](const std::string &what) { warnings.push_back(leftOutOfLayout(outputPath, what)); };
  if (!scene.selection.empty()) warn("the selection");
  if (scene.parentInPlace) warn("parent in place");
  if (scene.ikEnabled) warn("IK switched on");
  if (scene.dynamicUpdate != Scene{}.dynamicUpdate) warn("the dynamic update setting");
  for (const Item &item : scene.items)
    if (item.locked) warn("the lock of " + quotedForMessage(item.name));
  return warnings;
}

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
    if (const std::optional<std::size_t> at = firstNonUtf8(layout->text())) {
      const std::string &text = layout->text();
      warnings_.push_back(outputPath + ": line " +
                          std::to_string(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(*at), '\n') + 1) +
                          " of the Layout scene holds a byte that is not UTF-8, which a JSON text cannot hold: it is "
                          "written as a replacement character, and a Layout scene written from the JSON file differs there");
    }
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
