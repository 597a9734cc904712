#include "rig_generator.h"

#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "rig_bits.h"
#include "rules/carried_value.h"
#include "rules/name_rule.h"
#include "contract/build_thresholds.h"
#include "sim/host.h"

namespace wholerun {

using rules::cloneName;
using rules::editedName;
using rules::kAngleZeroThreshold;
using rules::withoutCopyNumber;

namespace {

using sim::Item;
using sim::Kind;
using sim::Vec3;

// The host builds a rig runs on: both sides of every threshold of
// src/contract/build_thresholds.h, and the newest build.
constexpr unsigned kBuilds[] = {
    tarvelo::kBuildInterfaceInfo4 - 1, tarvelo::kBuildInterfaceInfo4,
    tarvelo::kBuildPathAlignSteps - 1, tarvelo::kBuildPathAlignSteps,
    tarvelo::kBuildItemInfo5 - 1,      tarvelo::kBuildItemInfo5,
    tarvelo::kBuildAllAxes - 1,        tarvelo::kBuildAllAxes,
    tarvelo::kBuildInfo7And5,          tarvelo::kBuildUtf8Questions - 1,
    tarvelo::kBuildUtf8Questions,      sim::kNewestBuild,
};
static_assert(tarvelo::kBuildInfo7And5 == tarvelo::kBuildAllAxes + 1, "1447 and 1448 share one list entry");

constexpr double kPi = std::numbers::pi;

// A chain this long reaches two levels past the deepest the walk clones (512).
constexpr int kDeepChain = 514;

// Values off a property's new value: zeros of both signs, values at and
// just past the angle conversion's threshold, tiny, plain and large ones.
constexpr double kReals[] = {0.0, -0.0, 1e-300, -2.5e-17, kAngleZeroThreshold, 3e-16, 1.0, -1.0,
                             0.5, 1e6,  -123456.789, 1e15, -7.25};
constexpr double kAngles[] = {0.0,  -0.0, kPi,  -kPi, kPi / 2, -kPi / 4, 1e-17, kAngleZeroThreshold,
                              3e-16, 1.0, -0.3, 100.0, -2000.0};
constexpr double kAmounts[] = {0.0, -0.0, 1.0, 0.25, 1e-12, 1e9, 2.5, 100.0};


class Generator {
 public:
  explicit Generator(std::uint64_t seed) : bits_(seed) { rig_.seed = seed; }

  RigCase make() {
    rig_.build = bits_.pick(std::span<const unsigned>(kBuilds));
    chooseRun();
    sim::Scene &s = rig_.scene;
    s.time = bits_.chance(2, 3) ? 0.0 : bits_.pick({-0.0, 1.0, 2.5, -0.5});
    s.dynamicUpdate = static_cast<int>(bits_.below(3));
    s.parentInPlace = bits_.chance(1, 3);
    s.ikEnabled = bits_.chance(1, 4);

    mesh_ = addItem(Kind::Object, "Mesh", 0).id;
    find(mesh_).pointCount = 1 + static_cast<int>(bits_.below(400));
    // Items outside the branch to link to: a second mesh, null objects,
    // lights of each type, cameras.
    const std::uint32_t loose = bits_.below(5);
    for (std::uint32_t i = 0; i < loose; ++i) addLinkable(0);

    std::uint64_t rootParent = mesh_;
    if (bits_.chance(2, 3)) {
      rootParent = addBone("Spine", mesh_).id;
      if (bits_.chance(1, 3)) addBone("Neck", rootParent);  // a sibling outside the branch
    }
    const std::uint64_t root = addBone(boneName(), rootParent).id;
    budget_ = bits_.chance(1, 8) ? 24 : 1 + bits_.below(10);
    grow(root, 1);
    // Rarely a chain deeper than the walk goes: the last bones are not cloned.
    if (bits_.chance(1, 1000)) {
      std::uint64_t link = root;
      for (int level = 1; level <= kDeepChain; ++level) link = addBone("Link" + std::to_string(level) + "_L", link).id;
    }
    if (bits_.chance(1, 3)) addBone(boneName(), rootParent);  // a sibling of the root source

    linkTargetsAndGoals();
    addWeightMaps();
    if (bits_.chance(1, 5) && !bones_.empty() && bones_.front() != root)
      s.select({bones_.front(), root});
    else
      s.select({root});
    return std::move(rig_);
  }

 private:
  void chooseRun() {
    RunChoices &c = rig_.choices;
    c.mirror = bits_.chance(2, 3);
    c.copyGoals = bits_.chance(1, 2);
    c.copyTargets = bits_.chance(1, 2);
    c.iconLength = bits_.chance(1, 2);
    c.nameEdit = static_cast<NameEdit>(bits_.below(4));
    markers_ = {"_L", "L", "Left", "_R"};
    switch (c.nameEdit) {
      case NameEdit::None: break;
      case NameEdit::Prefix: c.editText = bits_.pick({"R_", "Right "}); break;
      case NameEdit::Suffix: c.editText = bits_.pick({"_R", ".r"}); break;
      case NameEdit::Replace: {
        static constexpr const char *kPairs[][2] = {{"_L", "_R"}, {"L", "R"}, {"_L", ""}, {"Left", "Right"}};
        const auto &pair = kPairs[bits_.below(4)];
        c.editText = pair[0];
        c.replaceText = pair[1];
        break;
      }
    }
  }

  Item &find(std::uint64_t id) { return *rig_.scene.find(id); }

  std::string unique(std::string name) {
    std::string candidate = name;
    for (int n = 2; names_.count(candidate) != 0; ++n) candidate = name + "." + std::to_string(n);
    names_.insert(candidate);
    return candidate;
  }

  // A body part with a side marker somewhere (or none) and, now and then,
  // a copy number, which the clone must lose.
  std::string boneName() {
    static constexpr const char *kParts[] = {"Arm", "Hand", "Finger", "Thumb", "Leg", "Foot", "Toe", "Tail", "Ear"};
    std::string part = kParts[bits_.below(9)];
    const std::string &marker = markers_[bits_.below(static_cast<std::uint32_t>(markers_.size()))];
    std::string name;
    switch (bits_.below(5)) {
      case 0: name = part; break;
      case 1: name = marker + "_" + part; break;
      case 2: name = part + marker + "_Tip"; break;
      case 3: name = part + marker + marker; break;
      default: name = part + marker; break;
    }
    // Now and then a long name with blanks, which a command line carries whole.
    if (bits_.chance(1, 40)) name = part + " of the " + std::string(150 + bits_.below(200), 'x') + " " + marker;
    name = unique(name);
    if (bits_.chance(1, 4)) name += bits_.pick({" (1)", " (2)", " (12)", " (0)", " (01)", "(1)", " ()"});
    return name;
  }

  Item &addItem(Kind kind, const std::string &name, std::uint64_t parent) {
    return rig_.scene.add(kind, unique(name), parent);
  }

  Item &addBone(const std::string &name, std::uint64_t parent) {
    Item &bone = rig_.scene.add(Kind::Bone, name, parent);
    names_.insert(name);
    bone.object = mesh_;
    const std::uint64_t id = bone.id;
    varyItem(id);
    varyBone(id);
    bones_.push_back(id);
    return find(id);
  }

  // A null object, light, camera or mesh, with varied motion and settings.
  std::uint64_t addLinkable(std::uint64_t parent) {
    std::uint64_t id = 0;
    switch (bits_.below(4)) {
      case 0: id = addItem(Kind::Object, bits_.pick({"Goal_L", "Null", "Target_L (1)"}), parent).id; break;
      case 1:
        id = addItem(Kind::Light, bits_.pick({"Lamp_L", "Key"}), parent).id;
        find(id).lightType = static_cast<int>(bits_.below(5));
        break;
      case 2: id = addItem(Kind::Camera, bits_.pick({"Cam_L", "Camera"}), parent).id; break;
      default:
        id = addItem(Kind::Object, "Prop", parent).id;
        find(id).pointCount = 8;
        break;
    }
    varyItem(id);
    linkables_.push_back(id);
    return id;
  }

  void grow(std::uint64_t parent, int depth) {
    const std::uint32_t fanOut = depth >= 6 ? 0 : bits_.below(4);
    for (std::uint32_t i = 0; i < fanOut && budget_ > 0; ++i) {
      if (bits_.chance(1, 4)) {
        // A non-bone child, which the walk passes by with everything below it.
        const std::uint64_t other = addLinkable(parent);
        if (bits_.chance(1, 3)) addBone(boneName(), other);
        continue;
      }
      --budget_;
      grow(addBone(boneName(), parent).id, depth + 1);
    }
  }

  // One value in six from a range, the others from the table of edge values.
  double from(std::span<const double> edges, double lo, double hi) {
    return bits_.chance(1, 6) ? bits_.between(lo, hi) : bits_.pick(edges);
  }
  double real() { return from(kReals, -10.0, 10.0); }
  double angle() { return from(kAngles, -kPi, kPi); }
  double amount() { return from(kAmounts, 0.0, 5.0); }
  Vec3 reals() { return {real(), real(), real()}; }
  Vec3 angles() { return {angle(), angle(), angle()}; }

  // About one property group in three off its new item's value.
  bool vary() { return bits_.chance(1, 3); }

  void varyChannels(Item &item) {
    const double now = rig_.scene.time;
    for (int i = 0; i < 9; ++i) {
      sim::Channel &channel = item.channels[i];
      if (vary()) channel.value = i >= 3 && i < 6 ? angle() : real();
      const std::uint32_t keys = bits_.chance(1, 2) ? 0 : 1 + bits_.below(2);
      std::set<double> times;
      for (std::uint32_t k = 0; k < keys; ++k) times.insert(bits_.pick({now, now, now + 1.0, now - 0.5}));
      for (double time : times) channel.keys.push_back({time, i >= 3 && i < 6 ? angle() : real()});
      // What IK or an expression makes of the channel, away from its keys.
      if (bits_.chance(1, 6)) channel.evaluated = i >= 3 && i < 6 ? angle() : real();
    }
  }

  void varyLimits(sim::Limits &limits, bool rotation) {
    for (int a = 0; a < 3; ++a) {
      if (!vary()) continue;
      if (rotation && bits_.chance(1, 3)) {
        limits.min[a] = -kPi;  // reads back past -180 degrees: differs from the default
        limits.max[a] = kPi;
      } else {
        limits.min[a] = rotation ? angle() : real();
        limits.max[a] = rotation ? angle() : real();
      }
    }
    limits.enabled = bits_.below(8);
  }

  void varyItem(std::uint64_t id) {
    Item &item = find(id);
    varyChannels(item);
    if (vary()) item.pivotPosition = reals();
    if (vary()) item.pivotRotation = angles();
    for (int p = 0; p < 3; ++p) {
      sim::AxisSettings &axes = item.axes[p];
      varyLimits(axes.limits, p == 1);
      for (int a = 0; a < 3; ++a) {
        if (vary()) axes.stiffness[a] = bits_.chance(1, 2) ? 1.0 : amount();
        if (bits_.chance(1, 4)) axes.controllers[a] = static_cast<int>(1 + bits_.below(4));
      }
      if (bits_.chance(1, 3)) axes.locks = bits_.below(8);
    }
    item.flags = bits_.below(32);
    if (vary()) item.lookAhead = real();
    if (vary()) item.reliableDistance = real();
    if (vary()) item.goalStrength = amount();
    if (vary()) item.maxLookSteps = static_cast<int>(bits_.pick({0u, 1u, 10u, 20u, 999u}));
    item.locked = bits_.chance(1, 4);
    item.visibility = static_cast<int>(bits_.pick({0u, 1u, 1u, 2u}));
    item.color = static_cast<int>(bits_.below(16));
  }

  void varyBone(std::uint64_t id) {
    Item &bone = find(id);
    static constexpr unsigned kBoneFlags[] = {0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200};
    for (unsigned flag : kBoneFlags)
      if (bits_.chance(1, 3)) bone.boneFlags |= flag;
    if (vary()) bone.restPosition = reals();
    if (vary()) bone.restRotation = angles();
    if (vary()) bone.restLength = amount();
    if (vary()) bone.strength = amount();
    if (vary()) bone.twist = real();
    if (vary()) bone.rangeMin = real();
    if (vary()) bone.rangeMax = real();
    if (vary()) bone.jointComp = {amount(), amount()};
    if (vary()) bone.muscleFlex = {amount(), amount()};
    bone.boneType = static_cast<int>(bits_.pick({0u, 1u, 1u, 2u}));
    if (vary()) bone.iconScale = amount();
  }

  // Targets and goals of every kind: the mesh, null objects, lights,
  // cameras and bones, inside and outside the branch, one item now and
  // then used by several bones or as both target and goal.
  void linkTargetsAndGoals() {
    std::vector<std::uint64_t> candidates = linkables_;
    candidates.push_back(mesh_);
    candidates.insert(candidates.end(), bones_.begin(), bones_.end());
    for (std::uint64_t id : bones_) {
      Item &bone = find(id);
      if (bits_.chance(1, 3)) bone.target = bits_.pick(std::span<const std::uint64_t>(candidates));
      if (bits_.chance(1, 3))
        bone.goal = bone.target != 0 && bits_.chance(1, 4) ? bone.target
                                                            : bits_.pick(std::span<const std::uint64_t>(candidates));
    }
  }

  // Weight maps named for the source's side, for the other side, like the
  // clone bone, in another case, or none at all.
  void addWeightMaps() {
    sim::Scene &s = rig_.scene;
    const bool sceneHasMaps = bits_.chance(3, 4);
    std::vector<std::string> maps;
    for (std::uint64_t id : bones_) {
      Item &bone = find(id);
      if (!bits_.chance(1, 2)) continue;
      std::string map = bits_.chance(2, 3) ? withoutCopyNumber(bone.name) : bits_.pick({"Skin", "Arm_L", "Body"});
      bone.weightMap = map;
      if (!sceneHasMaps) continue;
      std::optional<std::string> edited = editedName(map, rig_.choices);
      std::string clone = cloneName(bone.name, rig_.choices);
      std::optional<std::string> editedClone = editedName(clone, rig_.choices);
      if (bits_.chance(3, 4)) maps.push_back(map);
      if (edited && bits_.chance(1, 2)) maps.push_back(*edited);
      if (editedClone && bits_.chance(1, 3)) maps.push_back(*editedClone);
      if (edited && bits_.chance(1, 4)) {
        std::string lower = *edited;
        for (char &c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        maps.push_back(lower);
      }
    }
    if (sceneHasMaps && bits_.chance(1, 3)) maps.push_back("Skin");
    // Each name on the mesh, on another mesh or in the scene's own list;
    // now and then on two of them, so that it is listed twice.
    std::vector<std::uint64_t> holders{mesh_};
    for (std::uint64_t id : linkables_)
      if (find(id).kind == Kind::Object && find(id).pointCount != 0) holders.push_back(id);
    for (const std::string &map : maps) {
      const int copies = bits_.chance(1, 6) ? 2 : 1;
      for (int n = 0; n < copies; ++n) {
        const std::uint32_t place = bits_.below(static_cast<std::uint32_t>(holders.size()) + 1);
        if (place == holders.size())
          s.weightMaps.push_back(map);
        else
          find(holders[place]).weightMaps.push_back(map);
      }
    }
  }

  RigBits bits_;
  RigCase rig_;
  std::vector<std::string> markers_;
  std::set<std::string> names_;
  std::vector<std::uint64_t> bones_;
  std::vector<std::uint64_t> linkables_;
  std::uint64_t mesh_ = 0;
  std::uint32_t budget_ = 0;
};

}  // namespace

RigCase generateRig(std::uint64_t seed) { return Generator(seed).make(); }

}  // namespace wholerun
