/*
 * Turns scene text or a scene file into a SceneSource, with the content and not the file name
 * deciding which of two formats is read. Layout text goes through layoutSource, which parses it
 * and, when given folders, reads the object files it loads to fill in point counts, weight maps
 * and names. Other text goes through the scene parser and then adoptCarriedLayout. An object file
 * that cannot be used adds a warning, unless its error is marked refused, which ends the whole
 * read with a SceneFileError.
 */
#include "sim/files/scene_source.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <vector>

#include "sim/files/carried_layout.h"
#include "sim/files/lwo2_object.h"
#include "sim/files/lws_reader.h"
#include "sim/files/utf8_path.h"

namespace sim {

namespace {

// Must stay in lower case, since writesLayoutScene lowers only the path's letters before
// comparing.
constexpr std::string_view kLayoutExtension = ".lws";

// Where an object path of a scene may lie: as written when absolute (a
// "disk:" path of Layout's own form too), else in the content folder.
std::vector<std::filesystem::path> objectPlaces(const std::string &written, const std::vector<std::filesystem::path> &folders) {
  std::string path = written;
  std::replace(path.begin(), path.end(), '\\', '/');
  const std::size_t colon = path.find(':');
  // A disk name needs a character before the colon and no slash ahead of it. "Work:props/a.lwo"
  // and "C:/a.lwo" both count; "a/b:c.lwo" does not.
  const bool disk = colon != std::string::npos && colon > 0 && path.find('/') > colon;
  if (disk) {
    // "Work:props/a.lwo" gives "Work:/props/a.lwo", then "/props/a.lwo" for systems without named
    // disks.
    const std::string rest = path.substr(colon + 1);
    return {pathFromUtf8(path.substr(0, colon + 1) + (rest.empty() || rest[0] == '/' ? "" : "/") + rest),
            pathFromUtf8(rest.empty() || rest[0] == '/' ? rest : "/" + rest)};
  }
  const std::filesystem::path given = pathFromUtf8(path);
  // The leading slash is tested apart because on Windows "/a.lwo" has no drive and so is not
  // absolute.
  if (given.is_absolute() || (!path.empty() && path[0] == '/')) return {given};
  std::vector<std::filesystem::path> places;
  for (const std::filesystem::path &folder : folders) places.push_back(folder / given);
  return places;
}

// The object files of a Layout scene's loaded objects, read into it.
void readObjectFiles(SceneSource &source, const std::vector<LwsLoad> &loads, const std::string &sceneName,
                     const std::vector<std::filesystem::path> &folders) {
  // Keyed by the path as written, so an object loaded for several layers is read once and warned
  // about once. An empty optional marks a file that could not be read.
  std::unordered_map<std::string, std::optional<Lwo2Object>> files;
  for (const LwsLoad &load : loads) {
    auto [it, fresh] = files.try_emplace(load.path);
    if (!fresh) continue;
    std::vector<std::filesystem::path> places = objectPlaces(load.path, folders);
    std::error_code error;
    auto found = std::find_if(places.begin(), places.end(),
                              [&error](const std::filesystem::path &place) { return std::filesystem::exists(place, error); });
    // When no place exists the first one is still tried, leaving readLwo2Object to report the
    // trouble. front() needs a non-empty list, which holds because layoutSource calls here only
    // with folders.
    const std::filesystem::path place = found != places.end() ? *found : places.front();
    try {
      it->second = readLwo2Object(place);
    } catch (const ObjectFileError &problem) {
      if (problem.refused) throw SceneFileError(sceneName + ": the object file of LoadObjectLayer " + load.path + ": " + problem.what());
      source.warnings.push_back(sceneName + ": the object file " + load.path + ": " + problem.what() +
                                "; the object counts as a mesh whose weight maps are unknown");
    }
  }
  for (const LwsLoad &load : loads) {
    const std::optional<Lwo2Object> &object = files[load.path];
    if (!object) continue;
    // The scene counts layers from 1 and the object from 0, so layer 1 is asked for as 0.
    const Lwo2Layer *layer = object->layer(static_cast<unsigned>(load.layer - 1));
    if (layer == nullptr) {
      source.warnings.push_back(sceneName + ": the object file " + load.path + " has no layer " + std::to_string(load.layer) +
                                "; the object counts as a mesh whose weight maps are unknown");
      continue;
    }
    Item &item = source.scene.items[load.item];
    // Capped before the cast, so that a huge count cannot turn negative.
    item.pointCount = static_cast<int>(std::min<std::size_t>(layer->points, INT32_MAX));
    item.weightMaps = layer->weightMaps;
  }
  nameLoadedObjects(source.scene, loads, [&files](const LwsLoad &load) -> std::optional<LoadedLayer> {
    const std::optional<Lwo2Object> &object = files[load.path];
    if (!object) return std::nullopt;
    const Lwo2Layer *layer = object->layer(static_cast<unsigned>(load.layer - 1));
    return LoadedLayer{object->layers.size(), layer ? layer->name : std::string()};
  });
  source.scene.reindex();
}

SceneSource layoutSource(std::string text, const std::string &fileName, const std::vector<std::filesystem::path> &folders,
                         bool forWriting) {
  auto document = std::make_shared<const LwsDocument>(std::move(text));
  SceneSource source;
  LwsRead read = readLayoutScene(*document, fileName, forWriting);
  if (forWriting) source.layoutLines = std::make_shared<const LwsLayout>(std::move(read.layout));
  // Assigns only the SceneFileContents part, so layoutLines set above survives. The object files
  // must be read after this, as they change the scene it brings in.
  static_cast<SceneFileContents &>(source) = std::move(read.contents);
  if (!folders.empty()) readObjectFiles(source, read.loads, fileName, folders);
  source.layout = std::move(document);
  return source;
}

}  // namespace

// Looks at the last four characters only, ignoring ASCII case: "a.LWS" passes, "lws" is too short.
bool writesLayoutScene(const std::string &path) {
  if (path.size() < kLayoutExtension.size()) return false;
  for (std::size_t i = 0; i < kLayoutExtension.size(); ++i) {
    char c = path[path.size() - kLayoutExtension.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kLayoutExtension[i]) return false;
  }
  return true;
}

SceneSource parseSceneSource(std::string_view text, const std::string &fileName) {
  // No folders are passed, so no object files are read for text that came without a path.
  if (isLayoutSceneText(text)) return layoutSource(std::string(text), fileName, {}, false);
  SceneSource source;
  static_cast<SceneFileContents &>(source) = parseScene(text, fileName);
  adoptCarriedLayout(source, fileName);
  return source;
}

SceneSource readSceneSource(const std::filesystem::path &path, std::size_t maxBytes,
                            const std::filesystem::path &contentFolder, bool forWriting) {
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    std::ifstream in(path, std::ios::binary);
    char start[4] = {};
    in.read(start, sizeof start);
    // Four bytes settle the format. Shorter files, and paths that are not regular files, fall
    // through to readSceneFile below.
    if (in.gcount() == sizeof start && isLayoutSceneText(std::string_view(start, sizeof start))) {
      const std::string name = utf8Text(path);
      const auto size = std::filesystem::file_size(path, error);
      // Checked before the string is allocated, so an oversized file costs no memory.
      if (error || size > maxBytes)
        throw SceneFileError(name + ": larger than " + std::to_string(maxBytes) + " bytes, the most a scene file may hold");
      std::string text(static_cast<std::size_t>(size), '\0');
      // The format test has already consumed four bytes; without going back the text would lack
      // its start.
      in.seekg(0);
      in.read(text.data(), static_cast<std::streamsize>(size));
      if (static_cast<std::size_t>(in.gcount()) != size) throw SceneFileError(name + ": cannot read the scene file");
      const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
      std::vector<std::filesystem::path> folders{contentFolder};
      // With no content folder, "Scenes/a.lws" looks for "Objects/b.lwo" in "Scenes/Objects"
      // first, then in "Scenes/../Objects".
      if (contentFolder.empty()) folders = {folder, folder / ".."};
      return layoutSource(std::move(text), name, folders, forWriting);
    }
  }
  SceneSource source;
  static_cast<SceneFileContents &>(source) = readSceneFile(path, maxBytes);
  adoptCarriedLayout(source, utf8Text(path));
  return source;
}

}  // namespace sim
