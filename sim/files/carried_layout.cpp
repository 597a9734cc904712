#include "sim/files/carried_layout.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <unordered_map>
#include <utility>

#include "sim/files/lws_fields.h"
#include "sim/files/lws_reader.h"
#include "sim/files/scene_fields.h"
#include "sim/scene/degrees.h"

namespace sim {

namespace {

// Whether an angle of the JSON scene is what the file's value gives
// through the degrees written for it: not every number of radians is some
// number of degrees times the factor (a new item's rotation limit is not),
// and such an angle, read back as the nearest, was not changed.
bool writtenFrom(double angle, double file) { return angle != file && angle == degreesToRadians(radiansToFileDegrees(file)); }

void takeAngle(double &angle, double file) {
  if (writtenFrom(angle, file)) angle = file;
}

// The file's rotation limits where the JSON scene holds them as written;
// the item's axis settings are asked for only when one is to change.
void takeRotationLimits(Item &item, const Item &file) {
  const std::size_t rotation = static_cast<std::size_t>(Parameter::Rotation);
  const Limits &own = std::as_const(item.axes)[rotation].limits, &fileLimits = file.axes[rotation].limits;
  for (std::size_t a = 0; a < 3; ++a) {
    if (writtenFrom(own.min[a], fileLimits.min[a])) item.axes[rotation].limits.min[a] = fileLimits.min[a];
    if (writtenFrom(own.max[a], fileLimits.max[a])) item.axes[rotation].limits.max[a] = fileLimits.max[a];
  }
}

// The span shapes of the file's keys, on the keys of `channel` at their
// times, and the file's behaviours; a key at no time of the file's is one
// made since it was read, which Layout gives the shape of a new key.  An
// angle's key and value take the file's as written (above).
void takeShapes(Channel &channel, const Channel *file, Span newKeySpan, bool angle) {
  if (file != nullptr && angle) takeAngle(channel.value, file->value);
  if (file != nullptr) {
    channel.pre = file->pre;
    channel.post = file->post;
  }
  auto from = file != nullptr ? file->keys.begin() : KeyList::const_iterator{};
  const auto end = file != nullptr ? file->keys.end() : from;
  for (Key &key : channel.keys) {
    while (from != end && from->time < key.time) ++from;
    if (from != end && from->time == key.time) {
      key.span = from->span;
      key.parameters = from->parameters;
      if (angle) takeAngle(key.value, from->value);
    } else {
      key.span = newKeySpan;
    }
  }
}

}  // namespace

void adoptCarriedLayout(SceneSource &source, const std::string &fileName) {
  Scene &scene = source.scene;
  if (!scene.layoutScene) return;
  auto document = std::make_shared<const LwsDocument>(std::move(*scene.layoutScene));
  scene.layoutScene.reset();
  LwsRead read = readLayoutScene(*document, fileName + ": layoutScene", true);
  const Scene &file = read.contents.scene;
  auto fail = [&fileName](const std::string &path, const std::string &what) {
    throw SceneFileError(fileName + ": " + path + ": " + what);
  };
  if (scene.items.size() < file.items.size())
    fail("items", std::to_string(scene.items.size()) + " items, fewer than the " + std::to_string(file.items.size()) +
                      " of the Layout scene in layoutScene, whose items come first");
  std::unordered_map<std::uint64_t, std::uint64_t> ids;
  for (std::size_t i = 0; i < file.items.size(); ++i) {
    Item &item = scene.items[i];
    const Item &own = file.items[i];
    if (item.kind != own.kind)
      fail("items[" + std::to_string(i) + "].kind", "not the kind of the Layout scene's item " + quotedForMessage(own.name) +
                                                        " in layoutScene, which stands there");
    ids.emplace(item.id, own.id);
    for (std::size_t c = 0; c < item.channels.size(); ++c)
      takeShapes(item.channels[c], &own.channels[c], file.keyTimes.newKeySpan, isAngleChannel(c));
    takeRotationLimits(item, own);
  }
  // The items made since take the serials after the file's, as the host
  // gave them when it made them: the JSON file's own serials, which count
  // every item of the file, may be those of the file's identifiers.
  std::uint32_t serial = file.nextSerial;
  for (std::size_t i = file.items.size(); i < scene.items.size(); ++i) {
    Item &item = scene.items[i];
    if (serial > kSerialMask) fail("items[" + std::to_string(i) + "]", "no identifier is left for a new item");
    ids.emplace(item.id, (item.id & ~std::uint64_t{kSerialMask}) | serial++);
    for (Channel &channel : item.channels) takeShapes(channel, nullptr, file.keyTimes.newKeySpan, false);
  }
  auto mapped = [&ids](std::uint64_t &id) {
    auto it = ids.find(id);
    if (it != ids.end()) id = it->second;
  };
  for (Item &item : scene.items) {
    mapped(item.id);
    mapped(item.parent);
    mapped(item.target);
    mapped(item.goal);
    mapped(item.object);
  }
  for (std::uint64_t &id : scene.selection) mapped(id);
  scene.keyTimes = file.keyTimes;
  scene.nextSerial = std::max(scene.nextSerial, serial);
  scene.reindex();
  source.layout = std::move(document);
  source.layoutLines = std::make_shared<const LwsLayout>(std::move(read.layout));
  source.layoutScene = std::make_shared<const Scene>(std::move(read.contents.scene));
}

}  // namespace sim
