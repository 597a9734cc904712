#include "sim/files/scene_source.h"

#include <fstream>
#include <iterator>

#include "sim/files/lws_reader.h"
#include "sim/files/lws_writer.h"
#include "sim/files/utf8_path.h"

namespace sim {

namespace {

constexpr std::string_view kLayoutExtension = ".lws";

SceneSource layoutSource(std::string text, const std::string &fileName) {
  auto document = std::make_shared<const LwsDocument>(std::move(text));
  SceneSource source;
  static_cast<SceneFileContents &>(source) = std::move(readLayoutScene(*document, fileName, false).contents);
  source.layout = std::move(document);
  return source;
}

bool endsWithLayoutExtension(const std::string &path) {
  if (path.size() < kLayoutExtension.size()) return false;
  for (std::size_t i = 0; i < kLayoutExtension.size(); ++i) {
    char c = path[path.size() - kLayoutExtension.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kLayoutExtension[i]) return false;
  }
  return true;
}

}  // namespace

SceneSource parseSceneSource(std::string_view text, const std::string &fileName) {
  if (isLayoutSceneText(text)) return layoutSource(std::string(text), fileName);
  SceneSource source;
  static_cast<SceneFileContents &>(source) = parseScene(text, fileName);
  return source;
}

SceneSource readSceneSource(const std::filesystem::path &path, std::size_t maxBytes) {
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    std::ifstream in(path, std::ios::binary);
    char start[4] = {};
    in.read(start, sizeof start);
    if (in.gcount() == sizeof start && isLayoutSceneText(std::string_view(start, sizeof start))) {
      const std::string name = utf8Text(path);
      const auto size = std::filesystem::file_size(path, error);
      if (error || size > maxBytes)
        throw SceneFileError(name + ": larger than " + std::to_string(maxBytes) + " bytes, the most a scene file may hold");
      std::string text(static_cast<std::size_t>(size), '\0');
      in.seekg(0);
      in.read(text.data(), static_cast<std::streamsize>(size));
      if (static_cast<std::size_t>(in.gcount()) != size) throw SceneFileError(name + ": cannot read the scene file");
      return layoutSource(std::move(text), name);
    }
  }
  SceneSource source;
  static_cast<SceneFileContents &>(source) = readSceneFile(path, maxBytes);
  return source;
}

SceneOutputText::SceneOutputText(const std::string &outputPath, const Scene &after, const LwsDocument *layout) {
  if (!endsWithLayoutExtension(outputPath)) {
    json_.emplace(after);
    return;
  }
  if (layout == nullptr)
    throw SceneFileError("a Layout scene is written into the Layout scene the run read; this run read a JSON scene");
  layout_ = formatLayoutScene(*layout, after);
}

void SceneOutputText::writeTo(TextSink &sink) const {
  if (json_) {
    json_->writeTo(sink);
  } else {
    sink.write(layout_);
  }
}

}  // namespace sim
