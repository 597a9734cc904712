// The rules table.  Each row names a property, how it is compared and
// when the clone keeps the new item's value; its check says the same in
// code.  "Mirrored" means the X Mirror rule: position X, heading and bank
// change sign (keys only when not zero; vectors sent as text always; limit
// ranges swapped and negated); StdClone changes nothing.
#include "clone_rules.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "carried_value.h"
#include "name_rule.h"
#include "run_check.h"
#include "run/build_thresholds.h"
#include "sim/scene/channel_value.h"
#include "sim/scene/world_position.h"

namespace wholerun {

// The finding takes the rule and item names held at this moment, so a check has to call rename
// before the comparison that the new name is meant for, not after it.
void Findings::fail(const std::string &detail) { out_.push_back({rule_, item_, detail}); }

namespace {

using sim::Item;
using sim::Vec3;

// Bits of Item::flags. The next group belongs to Item::boneFlags and reuses the same values: 0x2,
// 0x8 and 0x10 mean something different in each word, so a mask must stay with its own word.
constexpr unsigned kActive = 0x1, kUnaffectedByIk = 0x2, kFullTimeIk = 0x4, kMatchGoal = 0x8, kKeepReach = 0x10;
// Bits of Item::boneFlags. Bit 0x4, strength multiply, has no constant here and is written out in
// checkBoneSwitches.
constexpr unsigned kLimitedRange = 0x2, kWeightOnly = 0x8, kNormalize = 0x10, kJointComp = 0x20,
                   kJointCompParent = 0x40, kMuscleFlex = 0x80, kMuscleFlexParent = 0x100, kTwist = 0x200;
// Indexed by parameter * 3 + axis, the same order as Item::channels: rotation (1) with axis 2
// gives 5, "B".
constexpr const char *kAxisNames[9] = {"X", "Y", "Z", "H", "P", "B", "SX", "SY", "SZ"};
// These are indexes into Item::axes and also factors in the axis name arithmetic, so their values
// and order must match both.
constexpr int kPosition = 0, kRotation = 1, kScale = 2;

// Seventeen significant digits tell any two different doubles apart, so a finding about a last-bit
// difference does not print the same number twice. The longest result, sign and exponent included,
// fits well within the 40 bytes.
std::string text(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// A new item's values, as the simulated host makes one.
const Item &newItem() {
  // Built once on first use and alive until the program ends, so checks may keep references to its
  // members, as checkControllers does with the whole item.
  static const Item item{};
  return item;
}

bool mirror(const RuleContext &c) { return c.rig.choices.mirror; }
unsigned build(const RuleContext &c) { return c.rig.build; }
// Gate for the position and scale limits and controllers. Rotation is handled on every build,
// which is why callers test p == kRotation before asking this.
bool allAxes(const RuleContext &c) { return build(c) >= tarvelo::kBuildAllAxes; }

// The order is expected first, then actual. The tolerance comes from `how`, and its description
// goes into the message so that a reader sees how close the value had to be.
void expectValue(Findings &f, const std::string &what, Carried how, double expected, double actual) {
  f.comparing();
  if (!carriedAs(how, expected, actual))
    f.fail(what + ": expected " + text(expected) + " (" + carriedBound(how) + "), got " + text(actual));
}

// Also used for item ids cast from unsigned 64 bits: the cast keeps different ids different, so
// equality still holds even where the printed number would be negative.
void expectWhole(Findings &f, const std::string &what, long long expected, long long actual) {
  f.comparing();
  if (expected != actual) f.fail(what + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual));
}

// Compares one bit of two whole flag words and ignores the rest: with bit 0x8, expected 0x18 and
// actual 0x08 agree. Callers can therefore pass the words unmasked.
void expectFlag(Findings &f, const std::string &what, unsigned bit, unsigned expected, unsigned actual) {
  f.comparing();
  if ((expected & bit) != (actual & bit))
    f.fail(what + ": expected " + ((expected & bit) ? "on" : "off") + ", got " + ((actual & bit) ? "on" : "off"));
}

// Each part is compared on its own, so one wrong vector can give up to three findings, each naming
// its part.
void expectVector(Findings &f, const std::string &what, Carried how, const Vec3 &expected, const Vec3 &actual) {
  static constexpr const char *kParts[3] = {" x", " y", " z"};
  for (int a = 0; a < 3; ++a) expectValue(f, what + kParts[a], how, expected[a], actual[a]);
}

// Negative zero compares equal to 0.0 and so counts as zero here.
bool allZero(const Vec3 &v) { return v[0] == 0.0 && v[1] == 0.0 && v[2] == 0.0; }

// A vector sent as text: X (or heading and bank) negated without a zero test.
Vec3 mirroredText(Vec3 v, bool rotation, bool on) {
  // With mirroring on, the position (1, 2, 3) becomes (-1, 2, 3) and the rotation (10, 20, 30)
  // becomes (-10, 20, -30). A zero part becomes negative zero, unlike in mirroredKey.
  if (!on) return v;
  v[0] = -v[0];
  if (rotation) v[2] = -v[2];
  return v;
}

// What the plug-in reads of a source channel at the time: the key standing
// at the time, else the channel's evaluation.
double sourceValue(const Item &item, int channel, double time) {
  // The time must match exactly, and the first matching key in list order wins. A key just beside
  // the time does not count and leaves the answer to the evaluation below.
  for (const sim::Key &key : item.channels[channel].keys)
    if (key.time == time) return key.value;
  return sim::channelValueAt(item.channels[channel], time);
}

// A keyed value mirrored: position X, heading and bank change sign unless zero.
double mirroredKey(double v, int channel, bool on) {
  // Channels 0, 3 and 5 are X, H and B. The zero test keeps 0.0 from turning into negative zero,
  // which a bit-for-bit comparison would tell apart from the plain zero that the clone holds.
  if (on && (channel == 0 || channel == 3 || channel == 5) && v != 0.0) return -v;
  return v;
}

// The result points into the channel's own key list, so it is good only while that list stays
// unchanged. Null means that no key stands exactly at the time.
const sim::Key *keyAt(const sim::Channel &channel, double time) {
  for (const sim::Key &key : channel.keys)
    if (key.time == time) return &key;
  return nullptr;
}

// Returns copies in their original order. checkCopyKeys changes the values of its copy before
// comparing, and the scene's keys must not change with them.
std::vector<sim::Key> keysBesides(const sim::Channel &channel, double time) {
  std::vector<sim::Key> keys;
  for (const sim::Key &key : channel.keys)
    if (key.time != time) keys.push_back(key);
  return keys;
}

void expectKey(Findings &f, const std::string &what, const sim::Channel &channel, double time, Carried how,
               double expected) {
  // A missing key returns before expectValue is reached, so comparing() has to be called here for
  // that path too.
  f.comparing();
  const sim::Key *key = keyAt(channel, time);
  if (key == nullptr) return f.fail(what + ": no key at " + text(time) + ", expected " + text(expected));
  expectValue(f, what, how, expected, key->value);
}

// --- motion ------------------------------------------------------------------

void checkBoneKeys(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  // The scene before the run supplies the time, for reading the source and for finding the clone's
  // key alike.
  const double t = c.before.time;
  for (int i = 0; i < 9; ++i) {
    const std::string what = std::string("channel ") + kAxisNames[i];
    // For example, with a source X key of 3.0 at the current time and mirroring on, the clone must
    // hold -3.0 there. Without a key at that time the evaluated value is mirrored in the same way.
    expectKey(f, what, k.channels[i], t, Carried::Exact, mirroredKey(sourceValue(s, i, t), i, mirror(c)));
    // Keys at other times are not carried to a bone's clone. The count is tested apart from the
    // value, so a clone with the right key and an extra one still gives a finding.
    if (k.channels[i].keys.size() != 1)
      f.fail(what + ": expected one key, got " + std::to_string(k.channels[i].keys.size()));
  }
}

void checkActive(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  // An active source must give an active clone. For an inactive one the expectation is whatever
  // this build gives a new bone, not the source's cleared bit, since nothing was sent that could
  // clear it.
  if (s.flags & kActive) return expectFlag(f, "active", kActive, s.flags, k.flags);
  f.rename("active (new bone's: inactive source)");
  expectFlag(f, "active", kActive, sim::newBoneFlags(build(c)), k.flags);
}

void checkUnaffected(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  // Same scheme as checkActive: a set switch is compared with the source, a cleared one with the
  // new bone's flags for the build.
  if (s.flags & kUnaffectedByIk) return expectFlag(f, "unaffected by IK", kUnaffectedByIk, s.flags, k.flags);
  f.rename("unaffected by IK (new bone's: the source's switch is off)");
  expectFlag(f, "unaffected by IK", kUnaffectedByIk, sim::newBoneFlags(build(c)), k.flags);
}

// A position or rotation that the run sends as text, mirrored, unless it is
// all zero: then nothing is sent and the clone keeps what it started with,
// `kept`, compared under the exemption's name `keptRule`.
void expectSentVector(RuleContext &c, Findings &f, const char *what, const char *keptRule, bool rotation,
                      const Vec3 &source, const Vec3 &kept, const Vec3 &clone) {
  // The test looks at the source before mirroring and needs all three parts to be zero. A vector
  // such as (0, 5, 0) is sent whole, zeros included, and is compared with the mirrored source.
  if (allZero(source)) {
    f.rename(keptRule);
    return expectVector(f, what, Carried::Exact, kept, clone);
  }
  // Rotations and positions lose different amounts of precision on their way through text, hence
  // the two tolerances.
  expectVector(f, what, rotation ? Carried::Degrees : Carried::EightDigits, mirroredText(source, rotation, mirror(c)),
               clone);
}

// An all-zero pivot sends nothing: the clone keeps what it started with,
// `keptPosition` and `keptRotation`.
void checkPivot(RuleContext &c, const Item &s, const Item &k, Findings &f, const Vec3 &keptPosition,
                const Vec3 &keptRotation) {
  expectSentVector(c, f, "pivot position", "pivot position (kept: all zero)", false, s.pivotPosition, keptPosition,
                   k.pivotPosition);
  // expectSentVector may have left the name of the position's exemption in place. Without this
  // reset, a rotation finding would be reported under it.
  f.rename("pivot rotation");
  expectSentVector(c, f, "pivot rotation", "pivot rotation (kept: all zero)", true, s.pivotRotation, keptRotation,
                   k.pivotRotation);
}

void checkBonePivot(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  // A bone's clone starts as a new item, so an unsent pivot is the new item's. The copy rules call
  // checkPivot with the source's pivot instead, because a copy starts from that.
  checkPivot(c, s, k, f, newItem().pivotPosition, newItem().pivotRotation);
}

// The limits of one parameter; `handled` says whether the run sends them.
// Unhandled, the clone keeps what it started with: `kept`.
void checkLimits(RuleContext &c, const Item &s, const Item &k, Findings &f, int p, const sim::Limits &kept) {
  // One function serves bones and copies. They differ only in `kept`, which is read when the
  // parameter is not handled.
  const sim::Limits &source = s.axes[p].limits;
  const sim::Limits &clone = k.axes[p].limits;
  // Rotation limits are sent on every build, position and scale limits only where allAxes holds.
  const bool handled = p == kRotation || allAxes(c);
  for (int a = 0; a < 3; ++a) {
    const std::string axis = kAxisNames[p * 3 + a];
    if (!handled) {
      expectValue(f, axis + " limit min", Carried::Exact, kept.min[a], clone.min[a]);
      expectValue(f, axis + " limit max", Carried::Exact, kept.max[a], clone.max[a]);
      // The enabled word has one bit per axis, bit `a` for axis `a`, so the three switches are
      // reported separately.
      expectFlag(f, axis + " limit", 1u << a, kept.enabled, clone.enabled);
      continue;
    }
    // Mirroring touches position X, heading and bank. Position Y and Z, pitch and the whole of
    // scale keep their ranges.
    const bool swap = mirror(c) && ((p == kPosition && a == 0) || (p == kRotation && a != 1));
    // Negating a range turns its ends around, so the new minimum comes from the old maximum: a
    // heading range of -10 to 45 becomes -45 to 10. Negating without swapping would leave the
    // minimum above the maximum.
    const double min = swap ? -source.max[a] : source.min[a];
    const double max = swap ? -source.min[a] : source.max[a];
    const Carried how = p == kRotation ? Carried::Degrees : Carried::EightDigits;
    expectValue(f, axis + " limit min", how, min, clone.min[a]);
    expectValue(f, axis + " limit max", how, max, clone.max[a]);
    // The switch stays with its axis and is compared unswapped, since both ends of the range share
    // one enabled bit.
    expectFlag(f, axis + " limit", 1u << a, source.enabled, clone.enabled);
  }
}

void checkBoneLimits(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  for (int p : {kPosition, kRotation, kScale}) {
    // The name is set before each unhandled parameter and put back after it. The loop visits
    // rotation between position and scale, and rotation must be reported under the ordinary name
    // on every build.
    if (p != kRotation && !allAxes(c)) f.rename("position and scale limits (new item's: below build 1447)");
    checkLimits(c, s, k, f, p, newItem().axes[p].limits);
    f.rename("limits");
  }
}

// --- IK, links, controllers, locks -------------------------------------------

bool copiable(const Item &linked) {
  // An object counts as copiable only while it has no points. There is no default case, so every
  // kind listed has its own answer, and the return after the switch covers a value outside the
  // enumeration.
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

void checkLink(RuleContext &c, Findings &f, const char *what, std::uint64_t linked, std::uint64_t actual,
               bool copyOption) {
  // Id 0 stands for no link. The clone must then have none either, whatever the copy option says.
  if (linked == 0) return expectWhole(f, what, 0, static_cast<long long>(actual));
  f.comparing();
  const Item *item = c.before.find(linked);
  // Three cases keep the source's own link: the option is off, the linked item is not in the scene
  // before the run, or it is of a kind that is not copied, such as a bone or an object with
  // points.
  if (!copyOption || item == nullptr || !copiable(*item)) {
    if (actual != linked)
      f.fail(std::string(what) + ": expected the source's own " + (item ? item->name : "?") + ", got " +
             (c.after.find(actual) ? c.after.find(actual)->name : "none"));
    return;
  }
  // A new copy is recognised by its id, which must be absent from the scene before the run and
  // present in the one after it. Pointing at the original or at any older item fails here.
  if (actual == 0 || c.before.find(actual) != nullptr || c.after.find(actual) == nullptr)
    return f.fail(std::string(what) + ": expected a new copy of " + item->name + ", got " +
                  (c.after.find(actual) ? c.after.find(actual)->name : "none"));
  // The pair is recorded only after the link has proved to be a new item. Two bones that share a
  // target each add a pair, so the same source id can occur more than once.
  c.copies.emplace_back(linked, actual);
}

void checkTarget(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  if (s.target == 0) f.rename("target (new bone's: no target)");
  checkLink(c, f, "target", s.target, k.target, c.rig.choices.copyTargets);
}

void checkGoal(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  if (s.goal == 0) f.rename("goal (new bone's: no goal)");
  checkLink(c, f, "goal", s.goal, k.goal, c.rig.choices.copyGoals);
}

// The three switches are compared whether or not they are set in the source. Only a missing goal
// changes the expectation, and then to flags that depend on the build.
void checkGoalFlags(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  unsigned expected = s.flags;
  if (s.goal == 0) {
    f.rename("IK switches (new bone's: no goal)");
    expected = sim::newBoneFlags(build(c));
  }
  expectFlag(f, "full-time IK", kFullTimeIk, expected, k.flags);
  expectFlag(f, "match goal orientation", kMatchGoal, expected, k.flags);
  expectFlag(f, "keep goal within reach", kKeepReach, expected, k.flags);
}

void checkGoalStrength(RuleContext &, const Item &s, const Item &k, Findings &f) {
  if (s.goal == 0) {
    f.rename("goal strength (new item's: no goal)");
    return expectValue(f, "goal strength", Carried::Exact, newItem().goalStrength, k.goalStrength);
  }
  // A strength of exactly 1.0, which is also the new item's value, must match exactly. Other
  // values are allowed the loss of a six-digit text.
  expectValue(f, "goal strength", s.goalStrength == 1.0 ? Carried::Exact : Carried::SixDigits, s.goalStrength,
              k.goalStrength);
}

void checkControllers(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  for (int p : {kPosition, kRotation, kScale}) {
    const bool handled = p == kRotation || allAxes(c);
    // Choosing the item to compare with here lets one loop serve both cases: the source where the
    // parameter is sent, a new item where it is not.
    const Item &from = handled ? s : newItem();
    if (!handled) f.rename("position and scale controllers, stiffness (new item's: below build 1447)");
    for (int a = 0; a < 3; ++a) {
      const std::string axis = kAxisNames[p * 3 + a];
      expectWhole(f, axis + " controller", from.axes[p].controllers[a], k.axes[p].controllers[a]);
      const double v = from.axes[p].stiffness[a];
      expectValue(f, axis + " stiffness", v == 1.0 ? Carried::Exact : Carried::SixDigits, v, k.axes[p].stiffness[a]);
    }
    // Puts the ordinary name back, so that rotation is not reported under the exemption set for
    // position.
    f.rename("controllers, stiffness");
  }
}

bool pathAligned(const RuleContext &c, const Item &s) {
  // One matching rotation axis is enough. Controller value 4 counts only from the build threshold
  // on, while 2 counts on every build.
  for (int v : s.axes[kRotation].controllers)
    if (v == 2 || (v == 4 && build(c) >= tarvelo::kBuildPathAlignSteps)) return true;
  return false;
}

void checkPathAlign(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  // There are three outcomes: no matching controller leaves all three settings at the new item's;
  // an older build with controller 2 carries the look-ahead alone; a newer build carries all
  // three. An older build whose only candidate is controller 4 falls under the first.
  if (!pathAligned(c, s)) {
    f.rename("path alignment (new item's: no rotation controller 2, or 4 from build 832)");
    expectValue(f, "look-ahead", Carried::Exact, newItem().lookAhead, k.lookAhead);
    expectWhole(f, "max look steps", newItem().maxLookSteps, k.maxLookSteps);
    expectValue(f, "reliable distance", Carried::Exact, newItem().reliableDistance, k.reliableDistance);
    return;
  }
  expectValue(f, "look-ahead", Carried::SixDigits, s.lookAhead, k.lookAhead);
  // The look-ahead is compared before this rename because it is carried on older builds too and
  // belongs to the ordinary rule.
  if (build(c) < tarvelo::kBuildPathAlignSteps) {
    f.rename("path alignment steps and distance (new item's: below build 832)");
    expectWhole(f, "max look steps", newItem().maxLookSteps, k.maxLookSteps);
    expectValue(f, "reliable distance", Carried::Exact, newItem().reliableDistance, k.reliableDistance);
    return;
  }
  expectWhole(f, "max look steps", s.maxLookSteps, k.maxLookSteps);
  expectValue(f, "reliable distance", Carried::SixDigits, s.reliableDistance, k.reliableDistance);
}

void checkLocks(RuleContext &, const Item &s, const Item &k, Findings &f) {
  static constexpr const char *kParams[3] = {"position locks", "rotation locks", "scale locks"};
  // The lock word of each parameter is compared whole and, unlike limits and controllers, without
  // regard to the build.
  for (int p : {kPosition, kRotation, kScale}) expectWhole(f, kParams[p], s.axes[p].locks, k.axes[p].locks);
}

// --- bone settings -----------------------------------------------------------

void checkRest(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  expectSentVector(c, f, "rest position", "rest position (new bone's: all zero)", false, s.restPosition,
                   newItem().restPosition, k.restPosition);
  // Position and rotation are exempt independently: an all-zero rest position can go with a
  // rotation that was sent, so the name is set afresh between them.
  f.rename("rest rotation");
  expectSentVector(c, f, "rest rotation", "rest rotation (new bone's: all zero)", true, s.restRotation,
                   newItem().restRotation, k.restRotation);
}

// These switches follow the source in both directions, on and off. The twist and weight map bits
// of the same word depend on other settings and are checked by checkJoint and checkWeightMap.
void checkBoneSwitches(RuleContext &, const Item &s, const Item &k, Findings &f) {
  expectFlag(f, "limited range", kLimitedRange, s.boneFlags, k.boneFlags);
  expectFlag(f, "strength multiply", 0x4, s.boneFlags, k.boneFlags);
  expectFlag(f, "joint compensation", kJointComp, s.boneFlags, k.boneFlags);
  expectFlag(f, "joint compensation for the parent", kJointCompParent, s.boneFlags, k.boneFlags);
  expectFlag(f, "muscle flexing", kMuscleFlex, s.boneFlags, k.boneFlags);
  expectFlag(f, "muscle flexing for the parent", kMuscleFlexParent, s.boneFlags, k.boneFlags);
}

void checkRange(RuleContext &, const Item &s, const Item &k, Findings &f) {
  // Without the switch the source's range values are ignored, even when they differ from a new
  // bone's, because the clone never received them.
  if (!(s.boneFlags & kLimitedRange)) {
    f.rename("range (new bone's: no limited range)");
    expectValue(f, "range min", Carried::Exact, newItem().rangeMin, k.rangeMin);
    expectValue(f, "range max", Carried::Exact, newItem().rangeMax, k.rangeMax);
    return;
  }
  expectValue(f, "range min", Carried::SixDigits, s.rangeMin, k.rangeMin);
  expectValue(f, "range max", Carried::SixDigits, s.rangeMax, k.rangeMax);
}

void checkLengthStrength(RuleContext &, const Item &s, const Item &k, Findings &f) {
  expectValue(f, "rest length", Carried::SixDigits, s.restLength, k.restLength);
  expectValue(f, "strength", Carried::SixDigits, s.strength, k.strength);
}

// Both amounts follow one decision. With only the own switch on, the parent amount must still be
// the source's, because either switch makes `sent` true.
void checkAmounts(Findings &f, const char *what, const char *exempt, bool sent, const std::array<double, 2> &source,
                  const std::array<double, 2> &newValue, const std::array<double, 2> &clone) {
  if (!sent) f.rename(exempt);
  const std::array<double, 2> &expected = sent ? source : newValue;
  const Carried how = sent ? Carried::SixDigits : Carried::Exact;
  expectValue(f, std::string(what) + " own", how, expected[0], clone[0]);
  expectValue(f, std::string(what) + " parent", how, expected[1], clone[1]);
}

void checkJointComp(RuleContext &, const Item &s, const Item &k, Findings &f) {
  checkAmounts(f, "joint compensation", "joint compensation amounts (new bone's: neither switch on)",
               s.boneFlags & (kJointComp | kJointCompParent), s.jointComp, newItem().jointComp, k.jointComp);
}

void checkMuscleFlex(RuleContext &, const Item &s, const Item &k, Findings &f) {
  checkAmounts(f, "muscle flexing", "muscle flexing amounts (new bone's: neither switch on)",
               s.boneFlags & (kMuscleFlex | kMuscleFlexParent), s.muscleFlex, newItem().muscleFlex, k.muscleFlex);
}

bool jointTransfer(const RuleContext &c, const Item &s) {
  return build(c) >= tarvelo::kBuildJointBone && s.boneType == 1;
}

void checkJoint(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  // Below the threshold even a joint source leaves the clone with the new bone's type, and its
  // twist settings then stay behind as well.
  if (!jointTransfer(c, s)) {
    f.rename("bone type, twist (new bone's: not a joint bone, or below build 1447)");
    expectWhole(f, "bone type", newItem().boneType, k.boneType);
    expectFlag(f, "twist", kTwist, newItem().boneFlags, k.boneFlags);
    expectValue(f, "twist amount", Carried::Exact, newItem().twist, k.twist);
    return;
  }
  expectWhole(f, "bone type", 1, k.boneType);
  // A joint bone with twist switched off may still hold an amount, say 0.5. It is not carried, so
  // the clone must show the new bone's amount.
  if (!(s.boneFlags & kTwist)) {
    f.rename("twist (new bone's: joint bone without twist)");
    expectFlag(f, "twist", kTwist, newItem().boneFlags, k.boneFlags);
    expectValue(f, "twist amount", Carried::Exact, newItem().twist, k.twist);
    return;
  }
  expectFlag(f, "twist", kTwist, s.boneFlags, k.boneFlags);
  expectValue(f, "twist amount", Carried::SixDigits, s.twist, k.twist);
}

void checkIconScale(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  if (!(build(c) >= tarvelo::kBuildJointBone && c.rig.choices.iconLength)) {
    f.rename("icon scale (new bone's: no Length option, or below build 1447)");
    return expectValue(f, "icon scale", Carried::Exact, newItem().iconScale, k.iconScale);
  }
  // The expected scale is the source's rest length, not its icon scale: a source with rest length
  // 0.75 gives a clone icon scale of 0.75 whatever its own icon looked like.
  expectValue(f, "icon scale", Carried::SixDigits, s.restLength, k.iconScale);
}

// The whole name must match, case included: "arm_r" does not stand in for "Arm_R".
bool listed(const RuleContext &c, const std::string &name) {
  return std::find(c.weightMaps.begin(), c.weightMaps.end(), name) != c.weightMaps.end();
}

void checkWeightMap(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  // Both conditions are needed. A source that names a map in a scene without any weight maps sends
  // nothing, and the clone stays without one.
  const bool sent = s.weightMap.has_value() && !c.weightMaps.empty();
  std::optional<std::string> expected;
  if (sent) {
    const std::string &w = *s.weightMap;
    // When the edit does not apply, the name is looked up as it is. The clone's name has already
    // been edited once and is edited again here, so a prefix can appear twice in the name looked
    // up.
    const std::string mapEdited = editedName(w, c.rig.choices).value_or(w);
    const std::string cloneEdited = editedName(k.name, c.rig.choices).value_or(k.name);
    // With map Arm_L, clone UpperArm_R and _L replaced by _R, Arm_R is taken if listed, else
    // UpperArm_R if listed, else Arm_L. That last choice needs no listing.
    expected = listed(c, mapEdited) ? mapEdited : listed(c, cloneEdited) ? cloneEdited : w;
  } else {
    f.rename("weight map (new bone's: no map named, or none in the scene)");
  }
  f.comparing();
  // Both sides are optional, so a clone that holds a map where none is expected fails just as a
  // wrong name does.
  if (k.weightMap != expected)
    f.fail("weight map: expected " + expected.value_or("none") + ", got " + k.weightMap.value_or("none"));
  // Weight map only goes out with the map, normalization only after it:
  // the host's rule that switching weight-map-only on switches
  // normalization on is what lets the plug-in restore a source's cleared
  // normalization, while a source with normalization alone has no line
  // that could carry it.
  f.rename(sent ? "weight map switches" : "weight map switches (new bone's: no map sent)");
  const unsigned source = sent ? s.boneFlags : newItem().boneFlags;
  expectFlag(f, "weight map only", kWeightOnly, source, k.boneFlags);
  if (sent && !(s.boneFlags & kWeightOnly)) f.rename("normalization (new bone's: without weight map only)");
  // With weight-map-only on, the source's normalization bit is expected: flags 0x08 require it off
  // and 0x18 require it on. A source with 0x10 alone gives the clone the new bone's bit.
  expectFlag(f, "normalization", kNormalize, sent && (s.boneFlags & kWeightOnly) ? s.boneFlags : newItem().boneFlags,
             k.boneFlags);
}

// --- appearance --------------------------------------------------------------

void checkAppearance(RuleContext &, const Item &s, const Item &k, Findings &f) {
  // Only a locked state is sent. For an unlocked source the clone is compared with a new item, and
  // visibility below works the same way for a hidden source.
  if (s.locked) {
    expectWhole(f, "lock", 1, k.locked);
  } else {
    f.rename("lock (new item's: unlocked source)");
    expectWhole(f, "lock", newItem().locked, k.locked);
  }
  f.rename("visibility");
  if (s.visibility == 0) {
    expectWhole(f, "visibility", 0, k.visibility);
  } else {
    // Any non-zero visibility counts as visible and is not carried: a source with 2 still leaves
    // the clone at the new item's value.
    f.rename("visibility (new item's: visible source)");
    expectWhole(f, "visibility", newItem().visibility, k.visibility);
  }
  f.rename("colour");
  expectWhole(f, "colour", s.color, k.color);
}

void checkName(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  f.comparing();
  // The expectation is built from the source's name and the choices alone, so a wrong edit cannot
  // pass by agreeing with itself.
  const std::string expected = cloneName(s.name, c.rig.choices);
  if (k.name != expected) f.fail("name: expected \"" + expected + "\", got \"" + k.name + "\"");
}

void checkOwner(RuleContext &, const Item &s, const Item &k, Findings &f) {
  expectWhole(f, "owner object", static_cast<long long>(s.object), static_cast<long long>(k.object));
}

// The check column holds plain function pointers, so a row cannot carry state of its own; what a
// check needs comes through the context. Where a check covers an exempt case, it renames the
// finding itself, apart from the texts here.
constexpr CloneRule kBoneRules[] = {
    {"name", "the source's name without its copy number, edited; exact", "", checkName},
    {"owner object", "the source's object", "", checkOwner},
    {"channel keys",
     "one key at the current time per channel: the source's key there, else its evaluation; mirrored; bit for bit", "",
     checkBoneKeys},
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
    {"weight map", "edited map name, else edited clone name, else the map name, where listed; exact; switches",
     "no map named or none in the scene: nothing sent; normalization without weight map only: no line carries it",
     checkWeightMap},
    {"appearance", "lock, hidden, colour equal",
     "unlocked source, visible source: nothing sent, the new item's unlocked, shown (1)", checkAppearance},
};

// --- copies of targets and goals ---------------------------------------------

// Channels keyed on a copy: nine, but six for cameras and lights below type 3.
int keyedChannels(const Item &source) {
  // Six means that the scale channels, 6 to 8, get no key at the current time. checkCopyKeys then
  // expects them to hold exactly the source's keys.
  if (source.kind == sim::Kind::Camera) return 6;
  if (source.kind == sim::Kind::Light && source.lightType < 3) return 6;
  return 9;
}

void checkCopyName(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  checkName(c, s, k, f);
  // A copy stands free of any parent, which is why checkCopyKeys expects its position in world
  // space.
  expectWhole(f, "parent", 0, static_cast<long long>(k.parent));
  expectWhole(f, "kind", static_cast<int>(s.kind), static_cast<int>(k.kind));
}

void checkCopyKeys(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  const double t = c.before.time;
  const int keyed = keyedChannels(s);
  // The position is computed with the scene, so it can take the source's parents into account.
  // Rotation and scale are read from the item alone and stay its own values.
  const Vec3 world = sim::worldPosition(c.before, s, t);
  const Vec3 rotation = sim::itemRotation(s, t);
  const Vec3 scale = sim::itemScale(s, t);
  for (int i = 0; i < 9; ++i) {
    const std::string what = std::string("channel ") + kAxisNames[i];
    if (i >= keyed) {
      f.comparing();
      // The whole key lists must be equal here, with no key added at the current time and no value
      // mirrored.
      if (k.channels[i].keys != s.channels[i].keys) f.fail(what + ": keys differ from the source's (not keyed)");
      continue;
    }
    // Spreads the nine channels over three vectors: channel 4 reads rotation[1], channel 8 reads
    // scale[2].
    const double value = i < 3 ? world[i] : i < 6 ? rotation[i - 3] : scale[i - 6];
    expectKey(f, what, k.channels[i], t, i >= 3 && i < 6 ? Carried::RoundedRadians : Carried::Exact,
              mirroredKey(value, i, mirror(c)));
    // A free source's keys at other times are in world space, as its copy's
    // are: they are mirrored as the current one is.  A parented source's
    // are relative to a parent the copy lacks, and stay as they are.
    std::vector<sim::Key> besides = keysBesides(s.channels[i], t);
    if (s.parent == 0)
      for (sim::Key &key : besides) key.value = mirroredKey(key.value, i, mirror(c));
    // Unlike a bone's clone, a copy keeps its other keys. For a free source mirrored at time 0, an
    // X key of 2.0 at time 5 must be -2.0 in the copy; under a parent it must still be 2.0.
    if (keysBesides(k.channels[i], t) != besides) f.fail(what + ": keys at other times differ from the source's");
  }
}

void checkCopyLimits(RuleContext &c, const Item &s, const Item &k, Findings &f) {
  // Clone 1 starts a copy's limits switched off, with the source's ranges.
  sim::Limits kept{};
  for (int p : {kPosition, kRotation, kScale}) {
    // Taken afresh for each parameter. On builds that do not send position and scale limits, the
    // copy must show the source's ranges unmirrored with every axis switched off, even if the
    // source had them on.
    kept = s.axes[p].limits;
    kept.enabled = 0;
    if (p != kRotation && !allAxes(c)) f.rename("copy position and scale limits (Clone 1's: below build 1447)");
    checkLimits(c, s, k, f, p, kept);
    f.rename("copy limits");
  }
}

void checkCopySettings(RuleContext &, const Item &s, const Item &k, Findings &f) {
  // The whole flag word is compared, so a wrong active bit shows up here as well as under the rule
  // for the active switch.
  expectWhole(f, "item flags", s.flags, k.flags);
  // A copy points at the very same target and goal as its source. Links are not followed further,
  // so a copy's own target is not expected to be copied in turn.
  expectWhole(f, "target", static_cast<long long>(s.target), static_cast<long long>(k.target));
  expectWhole(f, "goal", static_cast<long long>(s.goal), static_cast<long long>(k.goal));
  for (int p : {kPosition, kRotation, kScale})
    for (int a = 0; a < 3; ++a) {
      const std::string axis = kAxisNames[p * 3 + a];
      expectWhole(f, axis + " controller", s.axes[p].controllers[a], k.axes[p].controllers[a]);
      // Exact, where a bone's stiffness is allowed six digits: this value is copied inside the
      // host and does not pass through text.
      expectValue(f, axis + " stiffness", Carried::Exact, s.axes[p].stiffness[a], k.axes[p].stiffness[a]);
      // The locks are masked one axis at a time so that a finding names the axis, while checkLocks
      // reports a bone's lock word as one number.
      expectWhole(f, axis + " lock", s.axes[p].locks & (1u << a), k.axes[p].locks & (1u << a));
    }
  expectValue(f, "look-ahead", Carried::Exact, s.lookAhead, k.lookAhead);
  expectValue(f, "reliable distance", Carried::Exact, s.reliableDistance, k.reliableDistance);
  expectValue(f, "goal strength", Carried::Exact, s.goalStrength, k.goalStrength);
  expectWhole(f, "max look steps", s.maxLookSteps, k.maxLookSteps);
  expectWhole(f, "lock", s.locked, k.locked);
  expectWhole(f, "visibility", s.visibility, k.visibility);
  expectWhole(f, "colour", s.color, k.color);
  expectWhole(f, "point count", s.pointCount, k.pointCount);
  expectWhole(f, "light type", s.lightType, k.lightType);
}

constexpr CloneRule kCopyRules[] = {
    {"copy name", "the source's name without its copy number, edited; no parent; same kind", "", checkCopyName},
    {"copy keys",
     "a key at the current time on 9 channels (6 for cameras and lights below type 3): world position, rotation "
     "through float degrees, scale; mirrored; other keys the source's",
     "", checkCopyKeys},
    {"copy pivot", "as a bone's pivot", "all zero: nothing sent, Clone 1's copy",
     [](RuleContext &c, const Item &s, const Item &k, Findings &f) {
       // The copy starts with the source's own pivot, so that is what an unsent one must still be.
       // A new item's pivot would be the wrong expectation here.
       checkPivot(c, s, k, f, s.pivotPosition, s.pivotRotation);
     }},
    {"copy limits", "as a bone's limits", "position and scale below build 1447: Clone 1's copy, switched off",
     checkCopyLimits},
    {"copy active", "equal", "",
     [](RuleContext &, const Item &s, const Item &k, Findings &f) {
       // Compared with the source in both directions, without the inactive exemption of the bone
       // rule, because a copy does not start from a new bone's flags.
       expectFlag(f, "active", kActive, s.flags, k.flags);
     }},
    {"copy settings", "Clone 1 copies every other setting: equal", "", checkCopySettings},
};

}  // namespace

// The spans view tables that live as long as the program, so callers may keep them and the rule
// texts they refer to.
std::span<const CloneRule> boneRules() { return kBoneRules; }
std::span<const CloneRule> copyRules() { return kCopyRules; }

}  // namespace wholerun
