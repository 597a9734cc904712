// The rules table.  Each row names a property, how it is compared and
// when the clone keeps another value; its check says the same in code.
// "Mirrored" means the X Mirror rule: position X, heading and bank change
// sign (keys only when not zero; vectors sent as text always; limit
// ranges swapped and negated); StdClone changes nothing.
#include "rules/clone_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "contract/build_thresholds.h"
#include "contract/channel_axes.h"
#include "host/bone_info.h"
#include "host/item_info.h"
#include "rules/name_rule.h"
#include "sim/files/places_by_name.h"
#include "sim/scene/channel_value.h"
#include "sim/scene/world_position.h"

namespace rules {

RuleContext::RuleContext(unsigned build, const RunChoices &choices, const sim::Scene &before, const sim::Scene &after,
                         std::span<const std::pair<std::uint64_t, std::uint64_t>> clones)
    : build(build),
      newBoneFlags(sim::newBoneFlags(build)),
      choices(choices),
      before(before),
      after(after),
      clones_(clones) {
  weightMaps.reserve(before.weightMapCount());
  for (std::size_t i = 0; i < before.weightMapCount(); ++i) weightMaps.insert(*before.weightMapName(i));
  // The run adds its items after those that were there.  Only the names
  // of the items it made are asked for: the names of the items that were
  // there are counted where a new item has them.
  firstNew_ = std::min(before.items.size(), after.items.size());
  const std::size_t made = after.items.size() - firstNew_;
  const auto newName = [this](std::uint32_t at) -> std::string_view { return this->after.items[firstNew_ + at].name; };
  sim::PlacesByName newNames;
  newNames.reserve(made);
  firstOfName_.resize(made);
  uses_.resize(made);
  for (std::uint32_t at = 0; at < made; ++at) {
    const std::uint32_t first = newNames.add(newName(at), at, newName);
    firstOfName_[at] = first == sim::PlacesByName::kNone ? at : first;
    ++uses_[firstOfName_[at]].made;
  }
  for (const sim::Item &item : before.items)
    if (const std::uint32_t first = newNames.find(item.name, newName); first != sim::PlacesByName::kNone)
      ++uses_[first].before;
}

RuleContext::NameUses RuleContext::nameUses(const sim::Item &made) const {
  const sim::Item *const newItems = after.items.data() + firstNew_;
  if (&made < newItems || &made >= after.items.data() + after.items.size()) return {};
  return uses_[firstOfName_[static_cast<std::size_t>(&made - newItems)]];
}

std::uint64_t RuleContext::cloneOf(std::uint64_t source) {
  if (before.find(source) == nullptr || before.find(source)->kind != sim::Kind::Bone) return 0;
  if (cloneOf_.empty() && !clones_.empty()) {
    cloneOf_.reserve(clones_.size());
    cloneOf_.insert(clones_.begin(), clones_.end());
  }
  const auto made = cloneOf_.find(source);
  return made != cloneOf_.end() ? made->second : 0;
}

namespace {

using sim::Item;
using sim::Vec3;

constexpr unsigned kActive = ITEM_FLAG_ACTIVE, kUnaffectedByIk = ITEM_FLAG_UNAFFECTED_BY_IK,
                   kFullTimeIk = ITEM_FLAG_FULL_TIME_IK, kMatchGoal = ITEM_FLAG_MATCH_GOAL_ORIENTATION,
                   kKeepReach = ITEM_FLAG_KEEP_GOAL_WITHIN_REACH;
constexpr unsigned kLimitedRange = BONE_FLAG_LIMITED_RANGE, kStrengthMultiply = BONE_FLAG_STRENGTH_MULTIPLY,
                   kWeightOnly = BONE_FLAG_WEIGHT_MAP_ONLY, kNormalize = BONE_FLAG_WEIGHT_NORMALIZATION,
                   kJointComp = BONE_FLAG_JOINT_COMP, kJointCompParent = BONE_FLAG_JOINT_COMP_PARENT,
                   kMuscleFlex = BONE_FLAG_MUSCLE_FLEX, kMuscleFlexParent = BONE_FLAG_MUSCLE_FLEX_PARENT,
                   kTwist = BONE_FLAG_TWIST;
constexpr const auto &kAxisNames = tarvelo::axisNames;
// Places in Item::axes, in the same order as the groups of three channels.
constexpr int kPosition = 0, kRotation = 1, kScale = 2;

// --- the exemptions ------------------------------------------------------------

constexpr Exemption kCurrentPoseOnly{"channel keys (the pose at the current time only)",
                                     "the clone gets its source's pose at the current time only, not its keys at "
                                     "other times"};
constexpr Exemption kInactiveSource{"active (new bone's: inactive source)",
                                    "the source is inactive: nothing is sent, and the clone keeps a new bone's state"};
constexpr Exemption kNotUnaffected{"unaffected by IK (new bone's: the source's switch is off)",
                                   "the source's switch is off: nothing is sent, and the clone keeps a new bone's"};
constexpr Exemption kPivotPositionZero{"pivot position (kept: all zero)",
                                       "an all-zero pivot position sends nothing: the clone keeps the one it started "
                                       "with"};
constexpr Exemption kPivotRotationZero{"pivot rotation (kept: all zero)",
                                       "an all-zero pivot rotation sends nothing: the clone keeps the one it started "
                                       "with"};
constexpr Exemption kRestPositionZero{"rest position (new bone's: all zero)",
                                      "an all-zero rest position sends nothing: the clone keeps a new bone's"};
constexpr Exemption kRestRotationZero{"rest rotation (new bone's: all zero)",
                                      "an all-zero rest rotation sends nothing: the clone keeps a new bone's"};
constexpr Exemption kLimitsBelow1447{"position and scale limits (new item's: below build 1447)",
                                     "below host build 1447 the plug-in sends no position and scale limits: the "
                                     "clone keeps a new item's"};
constexpr Exemption kCopyLimitsBelow1447{"copy position and scale limits (Clone 1's: below build 1447)",
                                         "below host build 1447 the plug-in sends no position and scale limits: the "
                                         "copy keeps Clone 1's, switched off"};
constexpr Exemption kNoTarget{"target (new bone's: no target)", "the source has no target: nothing is sent"};
constexpr Exemption kNoGoal{"goal (new bone's: no goal)", "the source has no goal: nothing is sent"};
constexpr Exemption kNoGoalSwitches{"IK switches (new bone's: no goal)",
                                    "the source has no goal: nothing is sent, and the clone keeps a new bone's IK "
                                    "switches (full-time IK on from host build 1447)"};
constexpr Exemption kNoGoalStrength{"goal strength (new item's: no goal)",
                                    "the source has no goal: nothing is sent, and the clone keeps a new item's goal "
                                    "strength"};
constexpr Exemption kControllersBelow1447{"position and scale controllers, stiffness (new item's: below build 1447)",
                                          "below host build 1447 the plug-in sends no position and scale controllers "
                                          "and stiffness: the clone keeps a new item's"};
constexpr Exemption kNotPathAligned{"path alignment (new item's: no rotation controller 2, or 4 from build 832)",
                                    "the source's rotation follows no path (controller 2, or 4 from host build "
                                    "832): nothing is sent, and the clone keeps a new item's path settings"};
constexpr Exemption kPathStepsBelow832{"path alignment steps and distance (new item's: below build 832)",
                                       "below host build 832 the plug-in sends no look steps and reliable distance: "
                                       "the clone keeps a new item's"};
constexpr Exemption kNoLimitedRange{"range (new bone's: no limited range)",
                                    "the source has no limited range: nothing is sent, and the clone keeps a new "
                                    "bone's range"};
constexpr Exemption kNoJointComp{"joint compensation amounts (new bone's: neither switch on)",
                                 "neither joint compensation switch is on: nothing is sent, and the clone keeps a new "
                                 "bone's amounts"};
constexpr Exemption kNoMuscleFlex{"muscle flexing amounts (new bone's: neither switch on)",
                                  "neither muscle flexing switch is on: nothing is sent, and the clone keeps a new "
                                  "bone's amounts"};
constexpr Exemption kNoJoint{"bone type, twist (new bone's: not a joint bone, or below build 1447)",
                             "the source is no joint bone, or the host build is below 1447: nothing is sent, and the "
                             "clone keeps a new bone's type and twist"};
constexpr Exemption kJointNoTwist{"twist (new bone's: joint bone without twist)",
                                  "the joint bone's twist is off: nothing is sent, and the clone keeps a new bone's "
                                  "twist"};
constexpr Exemption kNoIconLength{"icon scale (new bone's: no Length option, or below build 1447)",
                                  "the icon scale is sent only with the Length option from host build 1447: the clone "
                                  "keeps a new bone's"};
constexpr Exemption kNoMapSent{"weight map (new bone's: no map named, or none in the scene)",
                               "the scene lists no weight map: nothing is sent"};
constexpr Exemption kMapOfEditedCloneName{"weight map (the clone's name edited: no map of the derived name)",
                                          "no mesh has a map of the derived name: the clone takes the map named by "
                                          "its own name edited"};
constexpr Exemption kSourcesOwnMap{"weight map (the source's own: no map of the derived name)",
                                   "no mesh has a map of the derived name: the clone keeps its source's own map"};
constexpr Exemption kNoMapSwitches{"weight map switches (new bone's: no map sent)",
                                   "no weight map is sent, and with it none of its switches: the clone keeps a new "
                                   "bone's"};
constexpr Exemption kNormalizeAlone{"normalization (new bone's: without weight map only)",
                                    "normalization goes out only with \"weight map only\": the clone keeps a new "
                                    "bone's"};
constexpr Exemption kUnlocked{"lock (new item's: unlocked source)", "the source is unlocked: nothing is sent"};
constexpr Exemption kVisible{"visibility (new item's: visible source)",
                             "the source is visible: nothing is sent, and the clone is shown as a new item is"};
constexpr Exemption kCopyNumberDropped{"name (copy number dropped)",
                                       "the plug-in drops Layout's copy number \" (n)\" from a name before it edits "
                                       "it"};
constexpr Exemption kEditDoesNotApply{"name (the edit does not apply)",
                                      "the name edit does not apply to the name (the text to replace is not in it): "
                                      "the clone keeps its source's name"};
constexpr Exemption kNameWasThere{"name (an item of the name was there)",
                                  "an item of this name was in the scene before the run: the plug-in does not look, "
                                  "and the scene now holds two"};
constexpr Exemption kNameOfAnotherNewItem{"name (another new item has it)",
                                          "another item that the run made has this name"};
// --- comparisons -----------------------------------------------------------------

// A new item's values, as the simulated host makes one: made at start
// rather than at first use, so that the comparisons that read it pay for
// no guard.
const Item kNewItem{};

bool mirror(const RuleContext &c) { return c.choices.mirror; }
// Whether position and scale take part beside rotation; checkLimits and checkControllers exempt
// those two parameters when this is false.
bool allAxes(const RuleContext &c) { return c.build >= tarvelo::kBuildAllAxes; }

// Whether the clone holds the expected value: numbers and switches as they
// are, without a view, since nearly every comparison holds.
template <class E, class A>
bool holds(Carried how, const E &expected, const A &actual) {
  if constexpr (std::is_same_v<E, double> && std::is_same_v<A, double>)
    return carriedAs(how, expected, actual);
  else if constexpr (std::is_same_v<E, A> && std::is_integral_v<E>)
    return expected == actual;
  else
    return matches(how, ValueView(expected), ValueView(actual));
}

// A comparison the findings get, out of line so that the test before it
// stays small enough to be inlined where it is made.
template <class S, class E, class A, class K>
[[gnu::noinline]] void keep(Findings &f, const Label &what, Carried how, const S &source, const E &expected,
                            const A &actual, const Exemption *exemption, const K &kept, bool angle) {
  f.compare({what, how, angle, ValueView(source), ValueView(expected), ValueView(actual), exemption, ValueView(kept)});
}

// One comparison; the findings get it when they want every one, or when
// the clone's value is not the expected one.
template <class S, class E, class A, class K = std::nullptr_t>
void compare(Findings &f, const Label &what, Carried how, const S &source, const E &expected, const A &actual,
             const Exemption *exemption = nullptr, const K &kept = nullptr, bool angle = false) {
  if (!f.every() && holds(how, expected, actual)) return;
  keep(f, what, how, source, expected, actual, exemption, kept, angle);
}

// A value copied as it is.
template <class S, class A, class K = std::nullptr_t>
void same(Findings &f, const Label &what, Carried how, const S &source, const A &actual,
          const Exemption *exemption = nullptr, const K &kept = nullptr) {
  compare(f, what, how, source, source, actual, exemption, kept);
}

bool flag(unsigned flags, unsigned bit) { return (flags & bit) != 0; }

void sameFlag(Findings &f, const Label &what, unsigned bit, unsigned source, unsigned actual,
              const Exemption *exemption = nullptr, unsigned kept = 0) {
  same(f, what, Carried::Exact, flag(source, bit), flag(actual, bit), exemption, flag(kept, bit));
}

ValueView itemValue(const sim::Scene &scene, std::uint64_t id) { return ValueView::item(scene, id); }

ValueView text(std::string_view value) { return ValueView::text(value); }

// Takes -0.0 as zero too, since == does; a vector with a NaN in it is not zero.
bool allZero(const Vec3 &v) { return v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0; }

// A vector sent as text: X (or heading and bank) negated without a zero test.
Vec3 mirroredText(Vec3 v, bool rotation, bool on) {
  // With the mirror on, a position (0.2, 1, 0) becomes (-0.2, 1, 0), and a rotation (0.5, 0.1, 0)
  // becomes (-0.5, 0.1, -0). The negative zero is meant to come out here, whereas mirroredKey
  // keeps a zero as it is.
  if (!on) return v;
  v[0] = -v[0];
  if (rotation) v[2] = -v[2];
  return v;
}

// What the plug-in reads of a source channel at the time: the key standing
// at the time (as near it as the scene's key times allow: a Layout scene's
// 0.40000001 s is the key at 0.4 s, `atTime` as keyAt finds it), else the
// channel's evaluation.
double sourceValue(const sim::Channel &channel, const sim::Key *atTime, double time) {
  return atTime != nullptr ? atTime->value : sim::channelValueAt(channel, time);
}

// A keyed value mirrored: position X, heading and bank change sign unless zero.
double mirroredKey(double v, int channel, bool on) {
  // Channels 0, 3 and 5 are X, heading and bank. The zero test matters because keys at the current
  // time are compared as Carried::Exact on a bone, and bit for bit 0.0 and -0.0 differ: a source's
  // 0.0 has to arrive as 0.0.
  if (on && (channel == 0 || channel == 3 || channel == 5) && v != 0.0) return -v;
  return v;
}

bool isAngle(int channel) { return channel >= 3 && channel < 6; }

// A key's value, or null for none.
ValueView valueOf(const sim::Key *key) { return key != nullptr ? ValueView(key->value) : ValueView(nullptr); }

// The value of the key at `time`, as near it as the scene's key times
// allow, or null.
ValueView keyValueAt(const sim::Channel &channel, double time, const sim::KeyTimes &keyTimes) {
  return valueOf(sim::keyAt(channel, time, keyTimes));
}

bool mirroredChannel(int channel, bool on) { return on && (channel == 0 || channel == 3 || channel == 5); }

// The channel's keys other than `atTime`, its key at `time` (as keyAt
// finds it) or none, mirrored where `mirrored`.
ValueView keysBesides(const sim::Channel &channel, const sim::Key *atTime, double time, bool mirrored = false) {
  return ValueView::keys(channel.keys, atTime != nullptr ? &atTime->time : &time, mirrored);
}

// The channel's keys other than the one at `time` (as keyValueAt finds it),
// mirrored where `mirrored`.
ValueView keysBesides(const sim::Channel &channel, double time, const sim::KeyTimes &keyTimes, bool mirrored = false) {
  return keysBesides(channel, sim::keyAt(channel, time, keyTimes), time, mirrored);
}

ValueView allKeys(const sim::Channel &channel) { return ValueView::keys(channel.keys); }

// The channel names, "channel X", and what is said of their other keys.
constexpr std::array<std::string_view, 9> kChannelWhats = {"channel X",  "channel Y",  "channel Z",
                                                            "channel H",  "channel P",  "channel B",
                                                            "channel SX", "channel SY", "channel SZ"};

// --- motion ----------------------------------------------------------------------

// Whether the channel has keys other than `atTime`, its key at the time (as
// keyAt finds it) or none.
bool keysBesidesTime(const sim::Channel &channel, const sim::Key *atTime) {
  return channel.keys.size() > (atTime != nullptr ? 1u : 0u);
}

// The key at the time, as keyAt finds it: a channel without keys, as most
// sources' channels are, has none without a search.
const sim::Key *keyAtTime(const sim::Channel &channel, double time, const sim::KeyTimes &keyTimes) {
  return channel.keys.empty() ? nullptr : sim::keyAt(channel, time, keyTimes);
}

// Each channel's key at the time is found once on each side.
void checkBoneKeys(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  const double t = c.before.time;
  const sim::KeyTimes &times = c.before.keyTimes;
  const bool mirrored = mirror(c);
  for (int i = 0; i < 9; ++i) {
    const std::string_view what = kChannelWhats[i];
    const sim::Channel &source = s.channels[i], &clone = k.channels[i];
    const sim::Key *sourceKey = keyAtTime(source, t, times);
    const sim::Key *cloneKey = keyAtTime(clone, t, times);
    const double value = sourceValue(source, sourceKey, t);
    // A clone's key compared as the number it holds, without a view of it.
    if (cloneKey != nullptr)
      compare(f, what, Carried::Exact, value, mirroredKey(value, i, mirrored), cloneKey->value, nullptr, nullptr,
              isAngle(i));
    else
      compare(f, what, Carried::Exact, value, mirroredKey(value, i, mirrored), nullptr, nullptr, nullptr, isAngle(i));
    const bool others = keysBesidesTime(source, sourceKey);
    // Neither side with keys at other times: nothing to compare but two
    // empty lists.
    if (!others && !f.every() && !keysBesidesTime(clone, cloneKey)) continue;
    compare(f, Label(what, " keys at other times"), Carried::Exact, keysBesides(source, sourceKey, t),
            keysBesides(source, sourceKey, t, mirroredChannel(i, mirrored)), keysBesides(clone, cloneKey, t),
            others ? &kCurrentPoseOnly : nullptr, ValueView::keys({}), isAngle(i));
  }
}

void checkActive(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  sameFlag(f, "active", kActive, s.flags, k.flags, (s.flags & kActive) ? nullptr : &kInactiveSource,
           c.newBoneFlags);
}

void checkUnaffected(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  sameFlag(f, "unaffected by IK", kUnaffectedByIk, s.flags, k.flags,
           (s.flags & kUnaffectedByIk) ? nullptr : &kNotUnaffected, c.newBoneFlags);
}

// A position or rotation that the run sends as text, mirrored, unless it is
// all zero: then nothing is sent and the clone keeps what it started with,
// `kept`.
void expectSentVector(RuleContext &c, Findings &f, std::string_view what, const Exemption &zero, bool rotation,
                      const Vec3 &source, const Vec3 &kept, const Vec3 &clone) {
  static constexpr std::string_view kParts[3] = {" x", " y", " z"};
  const Vec3 expected = mirroredText(source, rotation, mirror(c));
  const Carried how = rotation ? Carried::Degrees : Carried::EightDigits;
  // Nearly every clone holds the expected vector as it is, which is within
  // either bound: one test then stands for the three comparisons.
  if (!f.every() && expected == clone) return;
  const Exemption *exemption = allZero(source) ? &zero : nullptr;
  for (int a = 0; a < 3; ++a)
    compare(f, Label(what, kParts[a]), how, source[a], expected[a], clone[a], exemption, kept[a], rotation);
}

// An all-zero pivot sends nothing: the clone keeps what it started with,
// `keptPosition` and `keptRotation`.
void checkPivot(RuleContext &c, const Item &s, const Item &k, Findings &f, const Vec3 &keptPosition,
                const Vec3 &keptRotation) {
  // Position and rotation are judged separately: a pivot moved but not turned has its position
  // sent while its rotation is exempt.
  expectSentVector(c, f, "pivot position", kPivotPositionZero, false, s.pivotPosition, keptPosition, k.pivotPosition);
  expectSentVector(c, f, "pivot rotation", kPivotRotationZero, true, s.pivotRotation, keptRotation, k.pivotRotation);
}

void checkBonePivot(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  checkPivot(c, s, k, f, kNewItem.pivotPosition, kNewItem.pivotRotation);
}

// The limits of one parameter.  Below build 1447 only rotation limits are
// sent; the clone keeps `kept` of the others, under `unsent`.
void checkLimits(RuleContext &c, const Item &s, const Item &k, Findings &f, int p, const sim::Limits &kept,
                 const Exemption &unsent) {
  const sim::Limits &source = s.axes[p].limits;
  const sim::Limits &clone = k.axes[p].limits;
  sim::Limits expected = source;
  for (int a = 0; a < 3; ++a) {
    if (mirror(c) && ((p == kPosition && a == 0) || (p == kRotation && a != 1))) {
      expected.min[a] = -source.max[a];
      expected.max[a] = -source.min[a];
    }
  }
  // Nearly every clone holds the expected limits as they are, which is
  // within either bound: one test then stands for the nine comparisons.
  if (!f.every() && expected == clone) return;
  const Exemption *exemption = p == kRotation || allAxes(c) ? nullptr : &unsent;
  const bool angle = p == kRotation;
  const Carried how = angle ? Carried::Degrees : Carried::EightDigits;
  for (int a = 0; a < 3; ++a) {
    const std::string_view axis = kAxisNames[p * 3 + a];
    compare(f, Label(axis, " limit min"), how, source.min[a], expected.min[a], clone.min[a], exemption, kept.min[a],
            angle);
    compare(f, Label(axis, " limit max"), how, source.max[a], expected.max[a], clone.max[a], exemption, kept.max[a],
            angle);
    sameFlag(f, Label(axis, " limit"), 1u << a, source.enabled, clone.enabled, exemption, kept.enabled);
  }
}

void checkBoneLimits(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  for (int p : {kPosition, kRotation, kScale}) checkLimits(c, s, k, f, p, kNewItem.axes[p].limits, kLimitsBelow1447);
}

// --- IK, links, controllers, locks -----------------------------------------------

bool copiable(const Item &linked) {
  // An object counts as a null object when it has no points. A bone is never copied, nor an object
  // with geometry: the clone then links to the source's own item even with the copy option on.
  switch (linked.kind) {
    case sim::Kind::Object:
      return linked.pointCount == 0;
    case sim::Kind::Light:
    case sim::Kind::Camera:
      return true;
    case sim::Kind::Bone:
      return false;
  }
  return false;
}

// The clone's link: the clone of a bone of the branch that got one (the
// link follows the clones), else the source's own item, or, with the copy
// option, a new copy of a null object, light or camera, which is then
// checked as a copy.
void checkLink(RuleContext &c, Findings &f, std::string_view what, std::uint64_t linked, std::uint64_t actual,
               bool copyOption, const Exemption &none) {
  const ValueView source = itemValue(c.before, linked);
  ValueView clone = itemValue(c.after, actual);
  if (linked == 0) return same(f, what, Carried::Exact, source, clone, &none, nullptr);
  if (const std::uint64_t made = c.cloneOf(linked); made != 0)
    return compare(f, what, Carried::Exact, source, itemValue(c.after, made), clone);
  const Item *item = c.before.find(linked);
  if (!copyOption || item == nullptr || !copiable(*item)) return same(f, what, Carried::Exact, source, clone);
  std::string &copyText = c.editedNames[0];
  copyText.assign("a new copy of ").append(item->name);
  const ValueView copy = text(copyText);
  if (actual != 0 && c.before.find(actual) == nullptr && c.after.find(actual) != nullptr) {
    clone = copy;
    c.copies.emplace_back(linked, actual);
  }
  compare(f, what, Carried::Exact, source, copy, clone);
}

void checkTarget(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  checkLink(c, f, "target", s.target, k.target, c.choices.copyTargets, kNoTarget);
}

void checkGoal(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  checkLink(c, f, "goal", s.goal, k.goal, c.choices.copyGoals, kNoGoal);
}

void checkGoalFlags(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  const Exemption *exemption = s.goal == 0 ? &kNoGoalSwitches : nullptr;
  const unsigned kept = c.newBoneFlags;
  sameFlag(f, "full-time IK", kFullTimeIk, s.flags, k.flags, exemption, kept);
  sameFlag(f, "match goal orientation", kMatchGoal, s.flags, k.flags, exemption, kept);
  sameFlag(f, "keep goal within reach", kKeepReach, s.flags, k.flags, exemption, kept);
}

void checkGoalStrength(RuleContext &, const Item &s, const Item &k, Findings &f) {
  same(f, "goal strength", s.goalStrength == 1.0 ? Carried::Exact : Carried::SixDigits, s.goalStrength,
       k.goalStrength, s.goal == 0 ? &kNoGoalStrength : nullptr, kNewItem.goalStrength);
}

void checkControllers(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  for (int p : {kPosition, kRotation, kScale}) {
    const Exemption *exemption = p == kRotation || allAxes(c) ? nullptr : &kControllersBelow1447;
    const sim::AxisSettings &source = s.axes[p], &clone = k.axes[p], &kept = kNewItem.axes[p];
    // Nearly every clone holds its source's settings as they are: a
    // stiffness of 1, compared bit for bit, has no other form, and any other
    // is within its bound.  One test then stands for the six comparisons.
    if (!f.every() && source.controllers == clone.controllers && source.stiffness == clone.stiffness) continue;
    for (int a = 0; a < 3; ++a) {
      const std::string_view axis = kAxisNames[p * 3 + a];
      same(f, Label(axis, " controller"), Carried::Exact, source.controllers[a], clone.controllers[a], exemption,
           kept.controllers[a]);
      const double v = source.stiffness[a];
      same(f, Label(axis, " stiffness"), v == 1.0 ? Carried::Exact : Carried::SixDigits, v, clone.stiffness[a],
           exemption, kept.stiffness[a]);
    }
  }
}

bool pathAligned(const RuleContext &c, const Item &s) {
  // One matching rotation controller of the three is enough. Controllers {0, 2, 0} count at every
  // build, {4, 0, 0} only from kBuildPathAlignSteps on.
  for (int v : s.axes[kRotation].controllers)
    if (v == 2 || (v == 4 && c.build >= tarvelo::kBuildPathAlignSteps)) return true;
  return false;
}

void checkPathAlign(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  const bool aligned = pathAligned(c, s);
  const Exemption *lookAhead = aligned ? nullptr : &kNotPathAligned;
  const Exemption *steps = !aligned ? &kNotPathAligned
                           : c.build < tarvelo::kBuildPathAlignSteps ? &kPathStepsBelow832
                                                                      : nullptr;
  same(f, "look-ahead", Carried::SixDigits, s.lookAhead, k.lookAhead, lookAhead, kNewItem.lookAhead);
  same(f, "max look steps", Carried::Exact, s.maxLookSteps, k.maxLookSteps, steps, kNewItem.maxLookSteps);
  same(f, "reliable distance", Carried::SixDigits, s.reliableDistance, k.reliableDistance, steps,
       kNewItem.reliableDistance);
}

void checkLocks(RuleContext &, const Item &s, const Item &k, Findings &f) {
  static constexpr std::string_view kParams[3] = {"position locks", "rotation locks", "scale locks"};
  for (int p : {kPosition, kRotation, kScale}) same(f, kParams[p], Carried::Exact, s.axes[p].locks, k.axes[p].locks);
}

// --- bone settings ---------------------------------------------------------------

void checkRest(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  expectSentVector(c, f, "rest position", kRestPositionZero, false, s.restPosition, kNewItem.restPosition,
                   k.restPosition);
  expectSentVector(c, f, "rest rotation", kRestRotationZero, true, s.restRotation, kNewItem.restRotation,
                   k.restRotation);
}

void checkBoneSwitches(RuleContext &, const Item &s, const Item &k, Findings &f) {
  // Nearly every clone holds its source's switches: one test then stands
  // for the six comparisons.
  constexpr unsigned kSwitches =
      kLimitedRange | kStrengthMultiply | kJointComp | kJointCompParent | kMuscleFlex | kMuscleFlexParent;
  if (!f.every() && (s.boneFlags & kSwitches) == (k.boneFlags & kSwitches)) return;
  sameFlag(f, "limited range", kLimitedRange, s.boneFlags, k.boneFlags);
  sameFlag(f, "strength multiply", kStrengthMultiply, s.boneFlags, k.boneFlags);
  sameFlag(f, "joint compensation", kJointComp, s.boneFlags, k.boneFlags);
  sameFlag(f, "joint compensation for the parent", kJointCompParent, s.boneFlags, k.boneFlags);
  sameFlag(f, "muscle flexing", kMuscleFlex, s.boneFlags, k.boneFlags);
  sameFlag(f, "muscle flexing for the parent", kMuscleFlexParent, s.boneFlags, k.boneFlags);
}

void checkRange(RuleContext &, const Item &s, const Item &k, Findings &f) {
  const Exemption *exemption = (s.boneFlags & kLimitedRange) ? nullptr : &kNoLimitedRange;
  same(f, "range min", Carried::SixDigits, s.rangeMin, k.rangeMin, exemption, kNewItem.rangeMin);
  same(f, "range max", Carried::SixDigits, s.rangeMax, k.rangeMax, exemption, kNewItem.rangeMax);
}

void checkLengthStrength(RuleContext &, const Item &s, const Item &k, Findings &f) {
  // No condition and no exemption: both are expected of every clone.
  same(f, "rest length", Carried::SixDigits, s.restLength, k.restLength);
  same(f, "strength", Carried::SixDigits, s.strength, k.strength);
}

void checkAmounts(Findings &f, const char *what, const Exemption &unsent, bool sent,
                  const std::array<double, 2> &source, const std::array<double, 2> &newValue,
                  const std::array<double, 2> &clone) {
  const Exemption *exemption = sent ? nullptr : &unsent;
  same(f, Label(what, " own"), Carried::SixDigits, source[0], clone[0], exemption, newValue[0]);
  same(f, Label(what, " parent"), Carried::SixDigits, source[1], clone[1], exemption, newValue[1]);
}

void checkJointComp(RuleContext &, const Item &s, const Item &k, Findings &f) {
  checkAmounts(f, "joint compensation", kNoJointComp, s.boneFlags & (kJointComp | kJointCompParent), s.jointComp,
               kNewItem.jointComp, k.jointComp);
}

void checkMuscleFlex(RuleContext &, const Item &s, const Item &k, Findings &f) {
  checkAmounts(f, "muscle flexing", kNoMuscleFlex, s.boneFlags & (kMuscleFlex | kMuscleFlexParent), s.muscleFlex,
               kNewItem.muscleFlex, k.muscleFlex);
}

void checkJoint(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  const bool joint = c.build >= tarvelo::kBuildJointBone && s.boneType == 1;
  const Exemption *type = joint ? nullptr : &kNoJoint;
  const Exemption *twist = !joint ? &kNoJoint : (s.boneFlags & kTwist) ? nullptr : &kJointNoTwist;
  same(f, "bone type", Carried::Exact, s.boneType, k.boneType, type, kNewItem.boneType);
  sameFlag(f, "twist", kTwist, s.boneFlags, k.boneFlags, twist, kNewItem.boneFlags);
  same(f, "twist amount", Carried::SixDigits, s.twist, k.twist, twist, kNewItem.twist);
}

void checkIconScale(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  if (c.build >= tarvelo::kBuildJointBone && c.choices.iconLength)
    return compare(f, "icon scale (the source's rest length)", Carried::SixDigits, s.restLength, s.restLength,
                   k.iconScale);
  same(f, "icon scale", Carried::SixDigits, s.iconScale, k.iconScale, &kNoIconLength, kNewItem.iconScale);
}

void checkWeightMap(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  const ValueView actual = k.weightMap ? text(*k.weightMap) : nullptr;
  const bool sent = s.weightMap.has_value() && !c.weightMaps.empty();
  if (!sent) {
    same(f, "weight map", Carried::Exact, s.weightMap ? text(*s.weightMap) : nullptr, actual, &kNoMapSent, nullptr);
  } else {
    // The map of the derived name where the scene lists one; else the map
    // named by the clone's name edited; else the source's own.
    const std::string &w = *s.weightMap;
    const std::string_view derived = editName(w, c.choices, c.editedNames[0]) ? c.editedNames[0] : w;
    const std::string_view cloneEdited = editName(k.name, c.choices, c.editedNames[1]) ? c.editedNames[1] : k.name;
    const Exemption *exemption = c.weightMaps.count(derived) ? nullptr
                                 : c.weightMaps.count(cloneEdited) ? &kMapOfEditedCloneName
                                                                   : &kSourcesOwnMap;
    compare(f, "weight map", Carried::Exact, text(w), text(derived), actual, exemption,
            text(exemption == &kMapOfEditedCloneName ? cloneEdited : std::string_view(w)));
  }
  // Weight map only goes out with the map, normalization only after it:
  // the host's rule that switching weight-map-only on switches
  // normalization on is what lets the plug-in restore a source's cleared
  // normalization, while a source with normalization alone has no line
  // that could carry it.
  sameFlag(f, "weight map only", kWeightOnly, s.boneFlags, k.boneFlags, sent ? nullptr : &kNoMapSwitches,
           kNewItem.boneFlags);
  const Exemption *normalize = !sent ? &kNoMapSwitches : (s.boneFlags & kWeightOnly) ? nullptr : &kNormalizeAlone;
  sameFlag(f, "normalization", kNormalize, s.boneFlags, k.boneFlags, normalize, kNewItem.boneFlags);
}

// --- appearance ------------------------------------------------------------------

void checkAppearance(RuleContext &, const Item &s, const Item &k, Findings &f) {
  same(f, "lock", Carried::Exact, s.locked, k.locked, s.locked ? nullptr : &kUnlocked, kNewItem.locked);
  same(f, "visibility", Carried::Exact, s.visibility, k.visibility, s.visibility == 0 ? nullptr : &kVisible,
       kNewItem.visibility);
  same(f, "colour", Carried::Exact, s.color, k.color);
}

// The clone's name: the source's, edited.  Layout's copy number is dropped
// first, and a name the edit does not apply to stays as it is; and the
// plug-in does not look whether the name is taken.
void checkName(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  const std::string_view stripped = copyNumberDropped(s.name);
  const bool edits = editName(s.name, c.choices, c.editedNames[0]);
  const bool dropped = stripped.size() != s.name.size();
  const bool strippedEdits = dropped ? editName(stripped, c.choices, c.editedNames[1]) : edits;
  const Exemption *exemption = dropped           ? &kCopyNumberDropped
                               : !strippedEdits   ? &kEditDoesNotApply
                                                  : nullptr;
  // The name a clone gets: the copy number dropped, then edited where the edit applies.
  const std::string_view named = !strippedEdits ? stripped : std::string_view(c.editedNames[dropped ? 1 : 0]);
  compare(f, "name", Carried::Exact, text(s.name), edits ? text(c.editedNames[0]) : nullptr, text(k.name), exemption,
          text(named));
  const RuleContext::NameUses uses = c.nameUses(k);
  const Exemption *taken = uses.before > 0 ? &kNameWasThere : uses.made > 1 ? &kNameOfAnotherNewItem : nullptr;
  // A name no other item has is expected; none can be named.
  compare(f, "name", Carried::Exact, text(s.name), nullptr, taken != nullptr ? text(k.name) : nullptr, taken,
          text(k.name));
}

void checkOwner(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  // Each owner is named by its own scene, and the texts agree only if name and identifier digits
  // do: the clone must belong to the very object of the source, not to one of the same name.
  same(f, "owner object", Carried::Exact, itemValue(c.before, s.object), itemValue(c.after, k.object));
}

// One row per property: its name, the rule in words, the exceptions in words, and the check. The
// words and the check are not tied together by anything else, so a change to one calls for a
// change to the other. The target and goal rows also add to the context's copies, so that list is
// complete only after these rows have run for all bones.
constexpr CloneRule kBoneRules[] = {
    {"name", "the source's name, edited; exact; no other item of the name",
     "a copy number dropped; an edit that does not apply; a name taken: the plug-in does not look", checkName},
    {"owner object", "the source's object", "", checkOwner},
    {"channel keys",
     "a key at the current time per channel: the source's key there, else its evaluation; mirrored; bit for bit",
     "keys at other times: not copied, the pose at the current time only", checkBoneKeys},
    {"active", "equal", "inactive source: nothing sent, a new bone is inactive", checkActive},
    {"unaffected by IK", "equal (a new bone's switch is off)", "", checkUnaffected},
    {"pivot", "mirrored as text; position eight digits, rotation float degrees",
     "all zero: nothing sent, the new item's zero", checkBonePivot},
    {"limits", "enabled equal; ranges mirrored (swapped, negated); rotation float degrees, others eight digits",
     "position and scale below build 1447: not sent, the new item's limits", checkBoneLimits},
    {"target", "the source's target, or a new copy of a null object, light or camera with make Targ",
     "no target: nothing sent, a new bone has none", checkTarget},
    {"goal", "the source's goal, or a new copy with make Goal", "no goal: nothing sent, a new bone has none",
     checkGoal},
    {"IK switches", "full-time IK, match goal orientation, keep goal within reach equal",
     "no goal: nothing sent, the new bone's (full-time IK on from build 1447)", checkGoalFlags},
    {"goal strength", "six digits", "no goal: nothing sent, the new item's 1", checkGoalStrength},
    {"controllers, stiffness", "controllers equal; stiffness six digits",
     "position and scale below build 1447: not sent, the new item's", checkControllers},
    {"path alignment", "look-ahead, max look steps, reliable distance; six digits",
     "no rotation controller 2 (or 4 from 832); steps and distance below 832", checkPathAlign},
    {"axis locks", "equal on all nine axes", "", checkLocks},
    {"rest position", "rest position and rotation mirrored as text; position eight digits, rotation float degrees",
     "all zero: nothing sent, the new bone's zero", checkRest},
    {"bone switches", "limited range, strength multiply, joint compensation, muscle flexing (own, parent) equal", "",
     checkBoneSwitches},
    {"range", "six digits, not mirrored", "no limited range: nothing sent, the new bone's", checkRange},
    {"rest length, strength", "six digits", "", checkLengthStrength},
    {"joint compensation amounts", "six digits", "neither switch on: nothing sent, the new bone's", checkJointComp},
    {"muscle flexing amounts", "six digits", "neither switch on: nothing sent, the new bone's", checkMuscleFlex},
    {"bone type, twist", "joint type, twist switch, twist amount six digits",
     "not a joint bone, below build 1447, or no twist switch: nothing sent, the new bone's", checkJoint},
    {"icon scale", "the source's rest length, six digits",
     "no Length option, or below build 1447: nothing sent, the new bone's", checkIconScale},
    {"weight map", "the edited map name where listed; exact; switches",
     "else the edited clone name, else the map name; no map named or none in the scene: nothing sent; "
     "normalization without weight map only: no line carries it",
     checkWeightMap},
    {"appearance", "lock, hidden, colour equal",
     "unlocked source, visible source: nothing sent, the new item's unlocked, shown (1)", checkAppearance},
};

// --- copies of targets and goals -------------------------------------------------

// Channels keyed on a copy: nine, but six for cameras and lights below type 3.
int keyedChannels(const Item &source) {
  // Six means position and rotation without scale. A light of type 2 has six keyed channels, one
  // of type 3 has nine, like a null object.
  if (source.kind == sim::Kind::Camera) return 6;
  if (source.kind == sim::Kind::Light && source.lightType < 3) return 6;
  return 9;
}

void checkCopyName(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  // A copy's name follows the same rule as a bone's, including the search for other items of the
  // name.
  checkName(c, s, k, f);
  // Null is expected whatever the source has: the copy stands at the top level, which is also why
  // checkCopyKeys expects a world position.
  compare(f, "parent", Carried::Exact, itemValue(c.before, s.parent), nullptr, itemValue(c.after, k.parent));
  // Cast to int because the comparison takes plain values, not the enumeration.
  same(f, "kind", Carried::Exact, static_cast<int>(s.kind), static_cast<int>(k.kind));
}

// The copy's motion.  A source without a parent moves in world space: at
// the current time the copy holds its position, rotation and scale,
// mirrored, and at other times its keys, mirrored.
void checkFreeCopyKeys(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  const double t = c.before.time;
  const sim::KeyTimes &times = c.before.keyTimes;
  const int keyed = keyedChannels(s);
  const Vec3 world = sim::worldPosition(c.before, s, t);
  const Vec3 rotation = sim::itemRotation(s, t);
  const Vec3 scale = sim::itemScale(s, t);
  for (int i = 0; i < 9; ++i) {
    const std::string_view what = kChannelWhats[i];
    if (i >= keyed) {
      same(f, Label(what, " keys (not keyed)"), Carried::Exact, allKeys(s.channels[i]), allKeys(k.channels[i]));
      continue;
    }
    const Carried how = isAngle(i) ? Carried::RoundedRadians : Carried::Exact;
    const double value = i < 3 ? world[i] : i < 6 ? rotation[i - 3] : scale[i - 6];
    compare(f, what, how, value, mirroredKey(value, i, mirror(c)), keyValueAt(k.channels[i], t, times), nullptr,
            nullptr, isAngle(i));
    // Keys at other times are negated where they stand, not converted.
    compare(f, Label(what, " keys at other times"), Carried::Exact, keysBesides(s.channels[i], t, times),
            keysBesides(s.channels[i], t, times, mirroredChannel(i, mirror(c))), keysBesides(k.channels[i], t, times),
            nullptr, nullptr, isAngle(i));
  }
}

// The current time and every time where the source or one of its parents
// has a key, ascending, each once: of times as near each other as the
// scene's key times allow, the first, whose key the later ones find and
// set (Layout's 0.4 s and 0.40000001 s are one key).
std::vector<double> copyKeyTimes(const sim::Scene &scene, const Item &source) {
  std::vector<double> times{scene.time};
  const Item *item = &source;
  for (std::size_t steps = 0; item != nullptr && steps <= scene.items.size(); ++steps) {
    for (const sim::Channel &channel : item->channels)
      for (const sim::Key &key : channel.keys) times.push_back(key.time);
    item = scene.find(item->parent);
  }
  std::sort(times.begin(), times.end());
  const sim::KeyTimes &keyTimes = scene.keyTimes;
  times.erase(std::unique(times.begin(), times.end(), [&keyTimes](double kept, double next) { return keyTimes.same(next, kept); }),
              times.end());
  return times;
}

ValueView vectorValue(const Vec3 &v) { return ValueView::numbers(v); }

// Axes mirrored across X: the mirror of R is M R M with M = diag(-1, 1, 1),
// so the X axis keeps its x and the others lose theirs.
sim::Axes mirroredAxes(sim::Axes axes, bool on) {
  if (!on) return axes;
  axes[0][1] = -axes[0][1];
  axes[0][2] = -axes[0][2];
  axes[1][0] = -axes[1][0];
  axes[2][0] = -axes[2][0];
  return axes;
}

std::string timeText(double time) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), time);
  return std::string(text.data(), written.ptr);
}

void compareWorld(Findings &f, const Label &what, const Vec3 &source, const Vec3 &expected, const Vec3 &actual,
                  double bound) {
  if (!f.every() && matches(Carried::World, vectorValue(expected), vectorValue(actual), bound)) return;
  f.compare({what, Carried::World, false, vectorValue(source), vectorValue(expected), vectorValue(actual), nullptr,
             nullptr, bound});
}

// A source with a parent moves with it, and its keys are relative to it.
// The free copy has keys at every key time of the source and its parents
// and at the current time, on every keyed channel: there it stands and
// turns as its source does in the world, mirrored, and holds its source's
// own scale.  Every key's angles went through float degrees, which turns
// the axes by up to 2^-22 of each angle.
void checkParentedCopyKeys(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  static constexpr const char *kAxes[3] = {"X axis", "Y axis", "Z axis"};
  static constexpr const char *kScales[3] = {"scale x", "scale y", "scale z"};
  const std::vector<double> times = copyKeyTimes(c.before, s);
  const int keyed = keyedChannels(s);
  std::vector<double> keyTimes, expectedTimes;
  for (int i = 0; i < 9; ++i) {
    const std::string_view what = kChannelWhats[i];
    if (i >= keyed) {
      same(f, Label(what, " keys (not keyed)"), Carried::Exact, allKeys(s.channels[i]), allKeys(k.channels[i]));
      continue;
    }
    // A key that stood near a time before the run keeps its own time when
    // the plug-in sets it: the expected time is the clone's key near it.
    keyTimes.clear();
    expectedTimes.clear();
    for (const sim::Key &key : k.channels[i].keys) keyTimes.push_back(key.time);
    for (double time : times) {
      const auto near =
          std::ranges::find_if(keyTimes, [&](double keyTime) { return c.before.keyTimes.same(keyTime, time); });
      expectedTimes.push_back(near != keyTimes.end() ? *near : time);
    }
    same(f, Label(what, " key times"), Carried::Exact, ValueView::numbers(expectedTimes), ValueView::numbers(keyTimes));
  }
  for (double time : times) {
    const std::string at = " at " + timeText(time) + " s";
    const Vec3 position = sim::worldPosition(c.before, s, time);
    const Vec3 expectedPosition = mirroredText(position, false, mirror(c));
    compareWorld(f, Label("world position", at), position, expectedPosition, sim::worldPosition(c.after, k, time),
                 kWorldTolerance);
    const sim::Axes axes = sim::worldAxes(c.before, s, time);
    const sim::Axes expected = mirroredAxes(axes, mirror(c));
    const sim::Axes actual = sim::worldAxes(c.after, k, time);
    const Vec3 angles = sim::itemRotation(k, time);
    const double bound = kWorldTolerance + 0x1p-22 * (std::fabs(angles[0]) + std::fabs(angles[1]) + std::fabs(angles[2]));
    for (int a = 0; a < 3; ++a) compareWorld(f, Label(kAxes[a], at), axes[a], expected[a], actual[a], bound);
    if (keyed < 9) continue;
    const Vec3 scale = sim::itemScale(s, time);
    for (int a = 0; a < 3; ++a)
      same(f, Label(kScales[a], at), Carried::Exact, scale[a], keyValueAt(k.channels[6 + a], time, c.before.keyTimes));
  }
}

void checkCopyKeys(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  if (s.parent == 0) return checkFreeCopyKeys(c, s, k, f);
  checkParentedCopyKeys(c, s, k, f);
}

void checkCopyLimits(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  // Clone 1 starts a copy's limits switched off, with the source's ranges.
  for (int p : {kPosition, kRotation, kScale}) {
    // A changed copy of the source's limits: ranges as they are, not mirrored, and all three
    // switches off. checkLimits looks at it only under the exemption, so from the build with all
    // axes on, the mirrored ranges and the source's switches are expected.
    sim::Limits kept = s.axes[p].limits;
    kept.enabled = 0;
    checkLimits(c, s, k, f, p, kept, kCopyLimitsBelow1447);
  }
}

void checkCopySettings(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  same(f, "item flags", Carried::Exact, s.flags, k.flags);
  same(f, "target", Carried::Exact, itemValue(c.before, s.target), itemValue(c.after, k.target));
  same(f, "goal", Carried::Exact, itemValue(c.before, s.goal), itemValue(c.after, k.goal));
  for (int p : {kPosition, kRotation, kScale})
    for (int a = 0; a < 3; ++a) {
      const std::string_view axis = kAxisNames[p * 3 + a];
      same(f, Label(axis, " controller"), Carried::Exact, s.axes[p].controllers[a], k.axes[p].controllers[a]);
      same(f, Label(axis, " stiffness"), Carried::Exact, s.axes[p].stiffness[a], k.axes[p].stiffness[a]);
      sameFlag(f, Label(axis, " lock"), 1u << a, s.axes[p].locks, k.axes[p].locks);
    }
  same(f, "look-ahead", Carried::Exact, s.lookAhead, k.lookAhead);
  same(f, "reliable distance", Carried::Exact, s.reliableDistance, k.reliableDistance);
  same(f, "goal strength", Carried::Exact, s.goalStrength, k.goalStrength);
  same(f, "max look steps", Carried::Exact, s.maxLookSteps, k.maxLookSteps);
  same(f, "lock", Carried::Exact, s.locked, k.locked);
  same(f, "visibility", Carried::Exact, s.visibility, k.visibility);
  same(f, "colour", Carried::Exact, s.color, k.color);
  same(f, "point count", Carried::Exact, s.pointCount, k.pointCount);
  same(f, "light type", Carried::Exact, s.lightType, k.lightType);
}

constexpr CloneRule kCopyRules[] = {
    {"copy name", "as a bone's name; no parent; same kind", "as a bone's name", checkCopyName},
    {"copy keys",
     "on 9 channels (6 for cameras and lights below type 3), mirrored: a source without a parent: a key at the "
     "current time of its position, rotation through float degrees and scale, its other keys; a source with a "
     "parent: keys at every key time of it and its parents and at the current time, where the copy's world "
     "position and axes are the source's within 1e-6 (axes also the float degrees) and its scale the source's own",
     "", checkCopyKeys},
    {"copy pivot", "as a bone's pivot", "all zero: nothing sent, Clone 1's copy",
     [](RuleContext &c, const Item &s, const Item &k, Findings &f) {
       // The kept pivot is the source's, because the copy began as a duplicate of it.
       checkPivot(c, s, k, f, s.pivotPosition, s.pivotRotation);
     }},
    {"copy limits", "as a bone's limits", "position and scale below build 1447: Clone 1's copy, switched off",
     checkCopyLimits},
    {"copy active", "equal", "",
     [](RuleContext &, const Item &s, const Item &k, Findings &f) {
       // No exemption, unlike checkActive: the copy takes over the source's state, so an inactive
       // source must have an inactive copy.
       sameFlag(f, "active", kActive, s.flags, k.flags);
     }},
    {"copy settings", "Clone 1 copies every other setting: equal", "", checkCopySettings},
};

}  // namespace

std::span<const CloneRule> boneRules() { return kBoneRules; }
std::span<const CloneRule> copyRules() { return kCopyRules; }
const Exemption &sourcesOwnMap() { return kSourcesOwnMap; }

}  // namespace rules
