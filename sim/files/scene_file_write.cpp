// Writing scene files.
//
// An item's fields are written only where they differ from a new item's
// values, so that a written file reads as plainly as a hand-made one and
// reads back to the same scene.  The scene may hold several items of one
// name (a clone made without a name edit is named like its source), which a
// file cannot tell apart: the second and later get Layout's copy number,
// " (2)", " (3)" and so on, and every reference uses the name written.
#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "sim/scene/degrees.h"
#include "sim/files/file_replace.h"
#include "sim/files/json_text.h"
#include "sim/files/scene_fields.h"
#include "sim/files/scene_file.h"

namespace sim {

namespace {

using Json = nlohmann::ordered_json;

// Doubles that hold whole numbers are written without a fraction (30, not
// 30.0); a negative zero keeps its sign.
Json number(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15 &&
      !(value == 0.0 && std::signbit(value))) {
    return static_cast<long long>(value);
  }
  return value;
}

Json angle(double radians) { return number(radiansToFileDegrees(radians)); }

// Equal as the file would tell: the same bits apart from NaN payloads.
bool same(double a, double b) { return (a == b && std::signbit(a) == std::signbit(b)) || (a != a && b != b); }

bool same(const Vec3 &a, const Vec3 &b) { return same(a[0], b[0]) && same(a[1], b[1]) && same(a[2], b[2]); }

Json vector(const Vec3 &v, bool angles) {
  Json list = Json::array();
  for (double c : v) list.push_back(angles ? angle(c) : number(c));
  return list;
}

Json axisBits(unsigned word) {
  return Json::array({(word & 1u) != 0, (word & 2u) != 0, (word & 4u) != 0});
}

class SceneWriter {
 public:
  explicit SceneWriter(const Scene &scene) : scene_(scene) { nameItems(); }

  Json document() const {
    Json doc = Json::object();
    if (scene_.build) doc["build"] = *scene_.build;
    doc["time"] = number(scene_.time);
    doc["dynamicUpdate"] = scene_.dynamicUpdate;
    doc["parentInPlace"] = scene_.parentInPlace;
    doc["ikEnabled"] = scene_.ikEnabled;
    doc["editMode"] = editModeName(scene_.editMode);
    Json selection = Json::array();
    for (std::uint64_t id : scene_.selection) selection.push_back(nameOf(id));
    doc["selection"] = selection;
    doc["weightMaps"] = scene_.weightMaps;
    Json items = Json::array();
    for (const Item &item : scene_.items) items.push_back(itemFields(item));
    doc["items"] = items;
    return doc;
  }

 private:
  void nameItems() {
    std::set<std::string> original;
    for (const Item &item : scene_.items) original.insert(item.name);
    std::set<std::string> written;
    for (const Item &item : scene_.items) {
      std::string name = item.name;
      for (int copy = 2; written.count(name) != 0; ++copy) {
        name = item.name + " (" + std::to_string(copy) + ")";
        if (original.count(name) != 0) name = item.name;  // taken by another item: try the next number
      }
      written.insert(name);
      names_[item.id] = name;
    }
  }

  Json nameOf(std::uint64_t id) const {
    if (id == 0) return nullptr;
    auto it = names_.find(id);
    if (it == names_.end()) {
      throw SceneFileError("cannot write the scene: an item refers to the identifier " + std::to_string(id) +
                           ", which no item has");
    }
    return it->second;
  }

  Json itemFields(const Item &item) const {
    Scene scratch;
    const Item fresh = scratch.add(item.kind, item.name, 0);
    Json out = Json::object();
    out["kind"] = kindName(item.kind);
    out["name"] = nameOf(item.id);
    if (item.parent != 0) out["parent"] = nameOf(item.parent);
    if (item.target != fresh.target) out["target"] = nameOf(item.target);
    if (item.goal != fresh.goal) out["goal"] = nameOf(item.goal);

    Json channels = Json::object();
    for (std::size_t i = 0; i < item.channels.size(); ++i) {
      const Channel &c = item.channels[i];
      const bool angles = isAngleChannel(i);
      if (c.keys.empty()) {
        if (!same(c.value, fresh.channels[i].value)) channels[std::string(kChannelNames[i])] = angles ? angle(c.value) : number(c.value);
        continue;
      }
      Json channel = Json::object();
      if (!same(c.value, fresh.channels[i].value)) channel["value"] = angles ? angle(c.value) : number(c.value);
      Json keys = Json::array();
      for (const Key &key : c.keys) {
        keys.push_back(Json{{"time", number(key.time)}, {"value", angles ? angle(key.value) : number(key.value)}});
      }
      channel["keys"] = keys;
      channels[std::string(kChannelNames[i])] = channel;
    }
    if (!channels.empty()) out["channels"] = channels;

    if (!same(item.pivotPosition, fresh.pivotPosition)) out["pivotPosition"] = vector(item.pivotPosition, false);
    if (!same(item.pivotRotation, fresh.pivotRotation)) out["pivotRotation"] = vector(item.pivotRotation, true);
    Json axes = axesFields(item, fresh);
    if (!axes.empty()) out["axes"] = axes;
    if (item.flags != fresh.flags) out["flags"] = item.flags;
    if (!same(item.lookAhead, fresh.lookAhead)) out["lookAhead"] = number(item.lookAhead);
    if (!same(item.reliableDistance, fresh.reliableDistance)) out["reliableDistance"] = number(item.reliableDistance);
    if (!same(item.goalStrength, fresh.goalStrength)) out["goalStrength"] = number(item.goalStrength);
    if (item.maxLookSteps != fresh.maxLookSteps) out["maxLookSteps"] = item.maxLookSteps;
    if (item.locked != fresh.locked) out["locked"] = item.locked;
    if (item.visibility != fresh.visibility) out["visibility"] = item.visibility;
    if (item.color != fresh.color) out["color"] = item.color;
    if (item.pointCount != fresh.pointCount) out["pointCount"] = item.pointCount;
    if (item.lightType != fresh.lightType) out["lightType"] = item.lightType;
    const std::uint64_t object = item.kind == Kind::Bone ? defaultObject(scene_, item) : fresh.object;
    if (item.object != object) out["object"] = nameOf(item.object);
    if (item.boneFlags != fresh.boneFlags) out["boneFlags"] = item.boneFlags;
    if (!same(item.restPosition, fresh.restPosition)) out["restPosition"] = vector(item.restPosition, false);
    if (!same(item.restRotation, fresh.restRotation)) out["restRotation"] = vector(item.restRotation, true);
    if (!same(item.restLength, fresh.restLength)) out["restLength"] = number(item.restLength);
    if (!same(item.strength, fresh.strength)) out["strength"] = number(item.strength);
    if (!same(item.twist, fresh.twist)) out["twist"] = number(item.twist);
    if (!same(item.rangeMin, fresh.rangeMin)) out["rangeMin"] = number(item.rangeMin);
    if (!same(item.rangeMax, fresh.rangeMax)) out["rangeMax"] = number(item.rangeMax);
    if (item.weightMap != fresh.weightMap) {
      out["weightMap"] = item.weightMap ? Json(*item.weightMap) : Json(nullptr);
    }
    if (!same(item.jointComp[0], fresh.jointComp[0]) || !same(item.jointComp[1], fresh.jointComp[1])) {
      out["jointComp"] = Json::array({number(item.jointComp[0]), number(item.jointComp[1])});
    }
    if (!same(item.muscleFlex[0], fresh.muscleFlex[0]) || !same(item.muscleFlex[1], fresh.muscleFlex[1])) {
      out["muscleFlex"] = Json::array({number(item.muscleFlex[0]), number(item.muscleFlex[1])});
    }
    if (item.boneType != fresh.boneType) out["boneType"] = item.boneType;
    if (!same(item.iconScale, fresh.iconScale)) out["iconScale"] = number(item.iconScale);
    return out;
  }

  static Json axesFields(const Item &item, const Item &fresh) {
    Json axes = Json::object();
    for (std::size_t p = 0; p < kParameterNames.size(); ++p) {
      const AxisSettings &a = item.axes[p];
      const AxisSettings &f = fresh.axes[p];
      const bool angles = p == kRotationParameter;
      Json settings = Json::object();
      Json limits = Json::object();
      if (!same(a.limits.min, f.limits.min)) limits["min"] = vector(a.limits.min, angles);
      if (!same(a.limits.max, f.limits.max)) limits["max"] = vector(a.limits.max, angles);
      if (a.limits.enabled != f.limits.enabled) limits["enabled"] = axisBits(a.limits.enabled);
      if (!limits.empty()) settings["limits"] = limits;
      if (!same(a.stiffness, f.stiffness)) settings["stiffness"] = vector(a.stiffness, false);
      if (a.controllers != f.controllers) settings["controllers"] = a.controllers;
      if (a.locks != f.locks) settings["locks"] = axisBits(a.locks);
      if (!settings.empty()) axes[std::string(kParameterNames[p])] = settings;
    }
    return axes;
  }

  const Scene &scene_;
  std::map<std::uint64_t, std::string> names_;
};

}  // namespace

std::string formatScene(const Scene &scene) { return layOutJson(SceneWriter(scene).document()); }

void writeSceneFile(const Scene &scene, const std::filesystem::path &path) {
  if (auto failure = replaceFile(path, formatScene(scene))) throw SceneFileError(path.string() + ": " + *failure);
}

}  // namespace sim
