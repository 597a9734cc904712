// Reading scene files.
//
// Every check names the place in the file with a JSON path (items[3].parent)
// and says what was expected there, so that a person can fix the file from
// the message alone.  Syntax errors give line and column instead.
#include <fstream>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/scene/degrees.h"
#include "sim/files/scene_fields.h"
#include "sim/files/scene_file.h"

namespace sim {

namespace {

using Json = nlohmann::ordered_json;

// How a value looks, for the "got ..." part of a message.
std::string describe(const Json &value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string quoted(const std::string &text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string joinQuoted(std::span<const std::string_view> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += quoted(std::string(names[i]));
  }
  return text;
}

std::string joinPlain(std::span<const std::string_view> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += ", ";
    text += names[i];
  }
  return text;
}

std::string member(const std::string &path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string element(const std::string &path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// The JSON parser's callback, used to find a field given twice in one
// object, which the parser itself would let pass with one of the values.
class DuplicateFieldCheck {
 public:
  explicit DuplicateFieldCheck(const std::string &fileName) : fileName_(fileName) {}

  bool operator()(int, Json::parse_event_t event, Json &parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        countElement();
        frames_.push_back(Frame{event == Json::parse_event_t::array_start, {}, 0, {}});
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        frames_.pop_back();
        break;
      case Json::parse_event_t::key: {
        Frame &frame = frames_.back();
        frame.key = parsed.get<std::string>();
        if (!frame.keys.insert(frame.key).second) {
          throw SceneFileError(fileName_ + ": " + path() + ": field given twice; expected each field once");
        }
        break;
      }
      case Json::parse_event_t::value:
        countElement();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool isArray;
    std::string key;         // objects: the member being read
    std::size_t count;       // arrays: elements begun so far
    std::set<std::string> keys;
  };

  void countElement() {
    if (!frames_.empty() && frames_.back().isArray) ++frames_.back().count;
  }

  std::string path() const {
    std::string text;
    for (const Frame &frame : frames_) {
      text = frame.isArray ? element(text, frame.count - 1) : member(text, frame.key);
    }
    return text;
  }

  const std::string &fileName_;
  std::vector<Frame> frames_;
};

// Line and column of a syntax error, and the parser's own words for it,
// which say what it expected.
std::string syntaxErrorText(const Json::parse_error &error) {
  std::string text = error.what();
  const std::string marker = "parse error at ";
  std::size_t at = text.find(marker);
  if (at == std::string::npos) return "invalid JSON: " + text;
  text = text.substr(at + marker.size());
  std::size_t colon = text.find(": ");
  if (colon == std::string::npos) return "invalid JSON: " + text;
  return text.substr(0, colon) + ": invalid JSON: " + text.substr(colon + 2);
}

class SceneReader {
 public:
  explicit SceneReader(const std::string &fileName) : fileName_(fileName) {}

  Scene read(std::string_view text) {
    Json document;
    try {
      DuplicateFieldCheck check(fileName_);
      document = Json::parse(text.begin(), text.end(), std::ref(check));
    } catch (const Json::parse_error &error) {
      throw SceneFileError(fileName_ + ": " + syntaxErrorText(error));
    }
    readDocument(document);
    return std::move(scene_);
  }

 private:
  [[noreturn]] void fail(const std::string &path, const std::string &what) const {
    throw SceneFileError(fileName_ + ": " + (path.empty() ? std::string("top level") : path) + ": " + what);
  }

  [[noreturn]] void expected(const std::string &path, const std::string &what, const Json &got) const {
    fail(path, "expected " + what + ", got " + describe(got));
  }

  void requireObject(const Json &value, const std::string &path, std::span<const std::string_view> fields,
                     const std::string &what) const {
    if (!value.is_object()) expected(path, what, value);
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (std::find(fields.begin(), fields.end(), it.key()) == fields.end()) {
        fail(member(path, it.key()), "unknown field; expected one of " + joinPlain(fields));
      }
    }
  }

  double number(const Json &value, const std::string &path) const {
    if (!value.is_number()) expected(path, "a number", value);
    return value.get<double>();
  }

  double angle(const Json &value, const std::string &path) const { return degreesToRadians(number(value, path)); }

  long long integer(const Json &value, const std::string &path, long long min, long long max) const {
    const std::string what = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    if (value.is_number_unsigned()) {
      if (value.get<unsigned long long>() > static_cast<unsigned long long>(max)) expected(path, what, value);
      return static_cast<long long>(value.get<unsigned long long>());
    }
    if (!value.is_number_integer()) expected(path, what, value);
    long long n = value.get<long long>();
    if (n < min || n > max) expected(path, what, value);
    return n;
  }

  int intValue(const Json &value, const std::string &path) const {
    return static_cast<int>(integer(value, path, INT32_MIN, INT32_MAX));
  }

  unsigned bits(const Json &value, const std::string &path) const {
    return static_cast<unsigned>(integer(value, path, 0, UINT32_MAX));
  }

  bool boolean(const Json &value, const std::string &path) const {
    if (!value.is_boolean()) expected(path, "true or false", value);
    return value.get<bool>();
  }

  std::string text(const Json &value, const std::string &path) const {
    if (!value.is_string()) expected(path, "a text", value);
    return value.get<std::string>();
  }

  const Json &array(const Json &value, const std::string &path, std::size_t size, const std::string &what) const {
    if (!value.is_array() || value.size() != size) expected(path, what, value);
    return value;
  }

  Vec3 vector(const Json &value, const std::string &path, bool angles) const {
    const Json &list = array(value, path, 3, "an array of 3 numbers");
    Vec3 v{};
    for (std::size_t i = 0; i < 3; ++i) {
      v[i] = angles ? angle(list[i], element(path, i)) : number(list[i], element(path, i));
    }
    return v;
  }

  std::array<double, 2> pair(const Json &value, const std::string &path) const {
    const Json &list = array(value, path, 2, "an array of 2 numbers (own, parent)");
    return {number(list[0], element(path, 0)), number(list[1], element(path, 1))};
  }

  std::array<int, 3> integers3(const Json &value, const std::string &path) const {
    const Json &list = array(value, path, 3, "an array of 3 integers");
    std::array<int, 3> v{};
    for (std::size_t i = 0; i < 3; ++i) v[i] = intValue(list[i], element(path, i));
    return v;
  }

  // Three switches, one per axis, as the bit values 1, 2 and 4.
  unsigned axisBits(const Json &value, const std::string &path) const {
    const Json &list = array(value, path, 3, "an array of 3 switches (true or false)");
    unsigned word = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      if (boolean(list[i], element(path, i))) word |= 1u << i;
    }
    return word;
  }

  std::uint64_t reference(const Json &value, const std::string &path) const {
    if (value.is_null()) return 0;
    if (!value.is_string()) expected(path, "the name of an item or null", value);
    auto found = idByName_.find(value.get<std::string>());
    if (found == idByName_.end()) fail(path, "expected the name of an item, got " + describe(value) + ", which no item has");
    return found->second;
  }

  void readDocument(const Json &document) {
    requireObject(document, "", kSceneFields, "an object with the scene's fields");
    if (!document.contains("items")) fail("items", "missing; expected the array of the scene's items");
    const Json &items = document["items"];
    if (!items.is_array()) expected("items", "an array of items", items);

    // Names first, in file order, so that serials follow the file and
    // references may point forward.
    for (std::size_t i = 0; i < items.size(); ++i) addItem(items[i], element("items", i));
    for (std::size_t i = 0; i < items.size(); ++i) readItem(items[i], element("items", i), scene_.items[i]);
    checkParentChains(items);
    assignDefaultObjects(items);

    if (document.contains("build")) scene_.build = static_cast<unsigned>(integer(document["build"], "build", 0, 4095));
    if (document.contains("time")) scene_.time = number(document["time"], "time");
    if (document.contains("dynamicUpdate")) scene_.dynamicUpdate = intValue(document["dynamicUpdate"], "dynamicUpdate");
    if (document.contains("parentInPlace")) scene_.parentInPlace = boolean(document["parentInPlace"], "parentInPlace");
    if (document.contains("ikEnabled")) scene_.ikEnabled = boolean(document["ikEnabled"], "ikEnabled");
    if (document.contains("editMode")) readEditMode(document["editMode"]);
    if (document.contains("selection")) readSelection(document["selection"]);
    if (document.contains("weightMaps")) {
      const Json &maps = document["weightMaps"];
      if (!maps.is_array()) expected("weightMaps", "an array of weight map names", maps);
      for (std::size_t i = 0; i < maps.size(); ++i) scene_.weightMaps.push_back(text(maps[i], element("weightMaps", i)));
    }
  }

  void addItem(const Json &value, const std::string &path) {
    requireObject(value, path, kItemFields, "an object with an item's fields");
    if (!value.contains("kind")) fail(member(path, "kind"), "missing; expected " + joinQuoted(kKindNames));
    const Json &kindValue = value["kind"];
    auto kind = kindFromName(kindValue.is_string() ? kindValue.get<std::string>() : std::string());
    if (!kind) expected(member(path, "kind"), joinQuoted(kKindNames), kindValue);
    if (!value.contains("name")) fail(member(path, "name"), "missing; expected the item's name");
    std::string name = text(value["name"], member(path, "name"));
    if (name.empty()) fail(member(path, "name"), "expected a name that is not empty, got \"\"");
    auto known = pathByName_.find(name);
    if (known != pathByName_.end()) {
      expected(member(path, "name"), "a name that no other item has (" + known->second + " has it)", value["name"]);
    }
    pathByName_.emplace(name, path);
    idByName_.emplace(name, scene_.add(*kind, name, 0).id);
  }

  void readItem(const Json &value, const std::string &path, Item &item) {
    auto field = [&](std::string_view key) -> const Json * {
      auto it = value.find(std::string(key));
      return it == value.end() ? nullptr : &*it;
    };
    auto at = [&](std::string_view key) { return member(path, key); };
    if (auto v = field("parent")) item.parent = reference(*v, at("parent"));
    if (auto v = field("target")) item.target = reference(*v, at("target"));
    if (auto v = field("goal")) item.goal = reference(*v, at("goal"));
    if (auto v = field("channels")) readChannels(*v, at("channels"), item);
    if (auto v = field("pivotPosition")) item.pivotPosition = vector(*v, at("pivotPosition"), false);
    if (auto v = field("pivotRotation")) item.pivotRotation = vector(*v, at("pivotRotation"), true);
    if (auto v = field("axes")) readAxes(*v, at("axes"), item);
    if (auto v = field("flags")) item.flags = bits(*v, at("flags"));
    if (auto v = field("lookAhead")) item.lookAhead = number(*v, at("lookAhead"));
    if (auto v = field("reliableDistance")) item.reliableDistance = number(*v, at("reliableDistance"));
    if (auto v = field("goalStrength")) item.goalStrength = number(*v, at("goalStrength"));
    if (auto v = field("maxLookSteps")) item.maxLookSteps = intValue(*v, at("maxLookSteps"));
    if (auto v = field("locked")) item.locked = boolean(*v, at("locked"));
    if (auto v = field("visibility")) item.visibility = intValue(*v, at("visibility"));
    if (auto v = field("color")) item.color = intValue(*v, at("color"));
    if (auto v = field("pointCount")) item.pointCount = intValue(*v, at("pointCount"));
    if (auto v = field("lightType")) item.lightType = intValue(*v, at("lightType"));
    if (auto v = field("object")) item.object = objectReference(*v, at("object"));
    if (auto v = field("boneFlags")) item.boneFlags = bits(*v, at("boneFlags"));
    if (auto v = field("restPosition")) item.restPosition = vector(*v, at("restPosition"), false);
    if (auto v = field("restRotation")) item.restRotation = vector(*v, at("restRotation"), true);
    if (auto v = field("restLength")) item.restLength = number(*v, at("restLength"));
    if (auto v = field("strength")) item.strength = number(*v, at("strength"));
    if (auto v = field("twist")) item.twist = number(*v, at("twist"));
    if (auto v = field("rangeMin")) item.rangeMin = number(*v, at("rangeMin"));
    if (auto v = field("rangeMax")) item.rangeMax = number(*v, at("rangeMax"));
    if (auto v = field("weightMap")) {
      if (v->is_null()) {
        item.weightMap.reset();
      } else {
        if (!v->is_string()) expected(at("weightMap"), "a weight map name or null", *v);
        item.weightMap = v->get<std::string>();
      }
    }
    if (auto v = field("jointComp")) item.jointComp = pair(*v, at("jointComp"));
    if (auto v = field("muscleFlex")) item.muscleFlex = pair(*v, at("muscleFlex"));
    if (auto v = field("boneType")) item.boneType = intValue(*v, at("boneType"));
    if (auto v = field("iconScale")) item.iconScale = number(*v, at("iconScale"));
  }

  std::uint64_t objectReference(const Json &value, const std::string &path) const {
    std::uint64_t id = reference(value, path);
    const Item *target = scene_.find(id);
    if (target != nullptr && target->kind != Kind::Object) {
      expected(path, "the name of an object item", value);
    }
    return id;
  }

  void readChannels(const Json &value, const std::string &path, Item &item) const {
    if (!value.is_object()) expected(path, "an object with channels named " + joinPlain(kChannelNames), value);
    for (auto it = value.begin(); it != value.end(); ++it) {
      auto index = channelIndex(it.key());
      if (!index) fail(member(path, it.key()), "unknown channel; expected one of " + joinPlain(kChannelNames));
      readChannel(*it, member(path, it.key()), isAngleChannel(*index), item.channels[*index]);
    }
  }

  void readChannel(const Json &value, const std::string &path, bool angles, Channel &channel) const {
    auto convert = [&](const Json &v, const std::string &p) { return angles ? angle(v, p) : number(v, p); };
    if (value.is_number()) {
      channel.value = convert(value, path);
      return;
    }
    if (!value.is_object()) expected(path, "a number or an object with \"value\" and \"keys\"", value);
    requireObject(value, path, kChannelFields, "a channel");
    if (value.contains("value")) channel.value = convert(value["value"], member(path, "value"));
    if (!value.contains("keys")) return;
    const std::string keysPath = member(path, "keys");
    const Json &keys = value["keys"];
    if (!keys.is_array()) expected(keysPath, "an array of keys", keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string keyPath = element(keysPath, i);
      requireObject(keys[i], keyPath, kKeyFields, "a key: an object with \"time\" and \"value\"");
      for (std::string_view needed : kKeyFields) {
        if (!keys[i].contains(std::string(needed))) fail(member(keyPath, needed), "missing; expected a number");
      }
      Key key{number(keys[i]["time"], member(keyPath, "time")), convert(keys[i]["value"], member(keyPath, "value"))};
      if (!channel.keys.empty() && key.time <= channel.keys.back().time) {
        expected(member(keyPath, "time"),
                 "a time after " + describe(keys[i - 1]["time"]) + " (keys in increasing time order)",
                 keys[i]["time"]);
      }
      channel.keys.push_back(key);
    }
  }

  void readAxes(const Json &value, const std::string &path, Item &item) const {
    requireObject(value, path, kParameterNames, "an object with \"position\", \"rotation\" and \"scale\"");
    for (std::size_t p = 0; p < kParameterNames.size(); ++p) {
      const std::string key(kParameterNames[p]);
      if (!value.contains(key)) continue;
      const std::string at = member(path, key);
      const Json &settings = value[key];
      requireObject(settings, at, kAxisFields, "an object with an axis parameter's settings");
      AxisSettings &axes = item.axes[p];
      const bool angles = p == kRotationParameter;
      if (settings.contains("limits")) {
        const std::string limitsAt = member(at, "limits");
        const Json &limits = settings["limits"];
        requireObject(limits, limitsAt, kLimitFields, "an object with \"min\", \"max\" and \"enabled\"");
        if (limits.contains("min")) axes.limits.min = vector(limits["min"], member(limitsAt, "min"), angles);
        if (limits.contains("max")) axes.limits.max = vector(limits["max"], member(limitsAt, "max"), angles);
        if (limits.contains("enabled")) axes.limits.enabled = axisBits(limits["enabled"], member(limitsAt, "enabled"));
      }
      if (settings.contains("stiffness")) axes.stiffness = vector(settings["stiffness"], member(at, "stiffness"), false);
      if (settings.contains("controllers")) axes.controllers = integers3(settings["controllers"], member(at, "controllers"));
      if (settings.contains("locks")) axes.locks = axisBits(settings["locks"], member(at, "locks"));
    }
  }

  // A parent chain that comes back to where it started would make every
  // walk up the hierarchy endless.
  void checkParentChains(const Json &items) const {
    for (std::size_t i = 0; i < scene_.items.size(); ++i) {
      const Item &start = scene_.items[i];
      std::uint64_t up = start.parent;
      for (std::size_t steps = 0; up != 0 && steps <= scene_.items.size(); ++steps) {
        if (up == start.id) {
          expected(member(element("items", i), "parent"), "an item that is not below " + quoted(start.name),
                   items[i]["parent"]);
        }
        up = scene_.find(up)->parent;
      }
    }
  }

  // A bone whose file gives no object belongs, as a new bone does, to the
  // object of its parent: the parent itself when that is an object, else
  // the parent bone's object.
  void assignDefaultObjects(const Json &items) {
    std::vector<bool> settled(scene_.items.size());
    for (std::size_t i = 0; i < scene_.items.size(); ++i) {
      settled[i] = scene_.items[i].kind != Kind::Bone || items[i].contains("object");
    }
    // A parent may stand later in the file than its child: settle it first.
    std::function<void(std::size_t)> settle = [&](std::size_t i) {
      if (settled[i]) return;
      settled[i] = true;
      Item &bone = scene_.items[i];
      if (const Item *parent = scene_.find(bone.parent)) settle(static_cast<std::size_t>(parent - scene_.items.data()));
      bone.object = defaultObject(scene_, bone);
    };
    for (std::size_t i = 0; i < scene_.items.size(); ++i) settle(i);
  }

  void readEditMode(const Json &value) {
    auto mode = editModeFromName(value.is_string() ? value.get<std::string>() : std::string());
    if (!mode) expected("editMode", joinQuoted(kEditModeNames), value);
    scene_.editMode = *mode;
  }

  void readSelection(const Json &value) {
    if (!value.is_array()) expected("selection", "an array of item names", value);
    std::vector<std::uint64_t> ids;
    for (std::size_t i = 0; i < value.size(); ++i) {
      const std::string at = element("selection", i);
      if (!value[i].is_string()) expected(at, "the name of an item", value[i]);
      std::uint64_t id = reference(value[i], at);
      if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        expected(at, "an item not already selected", value[i]);
      }
      ids.push_back(id);
    }
    scene_.select(ids);
  }

  const std::string &fileName_;
  Scene scene_;
  std::map<std::string, std::uint64_t> idByName_;
  std::map<std::string, std::string> pathByName_;
};

}  // namespace

Scene parseScene(std::string_view text, const std::string &fileName) { return SceneReader(fileName).read(text); }

Scene readSceneFile(const std::filesystem::path &path) {
  // Some systems open a directory as a file that reads empty: say what it is.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    throw SceneFileError(path.string() + ": is a directory, not a scene file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneFileError(path.string() + ": cannot open the scene file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw SceneFileError(path.string() + ": cannot read the scene file");
  return parseScene(text.str(), path.string());
}

}  // namespace sim
