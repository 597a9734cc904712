// The item keywords, in the order of the lines Layout writes for an item.
// Angles are radians in the scene and degrees on these lines (the
// envelopes, read apart, hold radians); IK stiffness is a factor in the
// scene and a percentage on the line (50 is half as stiff as 100, a new
// item's); a flag line says 1 or 0.
#include "sim/files/lws_keywords.h"

#include <array>
#include <unordered_map>

#include "host/bone_info.h"
#include "host/item_info.h"
#include "sim/scene/degrees.h"

namespace sim {

namespace {

constexpr double kStiffnessPercent = 100.0;

constexpr unsigned kBone = kindBit(Kind::Bone);
constexpr unsigned kObject = kindBit(Kind::Object);
constexpr unsigned kLight = kindBit(Kind::Light);
constexpr unsigned kCamera = kindBit(Kind::Camera);

// LockedChannels: a bit per channel, X Y Z H P B SX SY SZ from bit 0;
// the scene keeps them as three bits (1, 2, 4) per parameter.
constexpr unsigned kLockBitsPerParameter = 3;

// Takes three words in the order of v's components; fewer than three is a fault raised by real().
Vec3 readVector(LwsFields &fields, const char *what) {
  Vec3 v{};
  for (double &c : v) c = fields.real(what);
  return v;
}

Vec3 readDegrees(LwsFields &fields, const char *what) {
  Vec3 v = readVector(fields, what);
  for (double &c : v) c = degreesToRadians(c);
  return v;
}

std::string vectorText(const Vec3 &v) { return lwsNumber(v[0]) + ' ' + lwsNumber(v[1]) + ' ' + lwsNumber(v[2]); }

// Goes the other way from readDegrees, component by component, so a row that reads with one must
// format with the other.
std::string degreesText(const Vec3 &v) {
  return lwsNumber(radiansToFileDegrees(v[0])) + ' ' + lwsNumber(radiansToFileDegrees(v[1])) + ' ' +
         lwsNumber(radiansToFileDegrees(v[2]));
}

// Any whole number but 0 counts as on, so 2 reads as true and is written back as 1.
bool readFlag(LwsFields &fields) {
  const long long value = fields.integer("0 or 1");
  return value != 0;
}

std::string flagText(bool on) { return on ? "1" : "0"; }

// Changes the one bit and leaves the others alone, so flag lines may come in any order.
void setBit(unsigned &bits, unsigned bit, bool on) { bits = on ? bits | bit : bits & ~bit; }

int readInt(LwsFields &fields, const char *what) {
  const long long value = fields.integer(what);
  // Checked before the cast, since integer() gives a wider type: 2147483648 is refused rather than
  // turned into a negative number.
  if (value < INT32_MIN || value > INT32_MAX) fields.fail(std::string("expected ") + what + " within 32 bits");
  return static_cast<int>(value);
}

// The rows of one axis of rotation or position: controller, limits and
// stiffness, as Layout writes them axis by axis.
template <Parameter P, int Axis>
constexpr std::array<LwsRow, 3> axisRows(std::string_view controller, std::string_view limits,
                                         std::string_view stiffness) {
  // P and Axis are template parameters and p and bit are constants, so the lambdas below capture
  // nothing and convert to the plain function pointers of LwsRow. One that captured a variable
  // would not compile.
  constexpr std::size_t p = static_cast<std::size_t>(P);
  constexpr unsigned bit = 1u << Axis;
  return {{
      {controller, kAnyKind,
       [](LwsFields &f, Item &item, LwsReading &) { item.axes[p].controllers[Axis] = readInt(f, "a controller"); },
       [](const Item &item, const LwsWriting &) { return lwsInteger(item.axes[p].controllers[Axis]); },
       [](const Item &item) { return item.axes[p].controllers[Axis] != 0; }},
      {limits, kAnyKind,
       [](LwsFields &f, Item &item, LwsReading &) {
         // Both limits are read before the item is touched, so a line with just one of them fails
         // and leaves the item as it was.
         const double low = f.real("the lower limit"), high = f.real("the upper limit");
         Limits &l = item.axes[p].limits;
         l.min[Axis] = P == Parameter::Rotation ? degreesToRadians(low) : low;
         l.max[Axis] = P == Parameter::Rotation ? degreesToRadians(high) : high;
         // The line itself switches the limits on. PLimits has Axis 1 and sets bit 2, the same bit
         // that decides whether the line is written.
         l.enabled |= bit;
       },
       [](const Item &item, const LwsWriting &) {
         const Limits &l = item.axes[p].limits;
         if (P != Parameter::Rotation) return lwsNumber(l.min[Axis]) + ' ' + lwsNumber(l.max[Axis]);
         return lwsNumber(radiansToFileDegrees(l.min[Axis])) + ' ' + lwsNumber(radiansToFileDegrees(l.max[Axis]));
       },
       [](const Item &item) { return (item.axes[p].limits.enabled & bit) != 0; }},
      {stiffness, kAnyKind,
       [](LwsFields &f, Item &item, LwsReading &) {
         // 50 on the line is stored as 0.5 and written back as 50. A stored 1.0, which is 100 on
         // the line, gets no line at all.
         item.axes[p].stiffness[Axis] = f.real("a stiffness") / kStiffnessPercent;
       },
       [](const Item &item, const LwsWriting &) { return lwsNumber(item.axes[p].stiffness[Axis] * kStiffnessPercent); },
       [](const Item &item) { return item.axes[p].stiffness[Axis] != 1.0; }},
  }};
}

// Flag is a template parameter so that the lambdas need no capture. The line is written only while
// the flag is on, though a line saying 0 is read too and clears the bit.
template <unsigned Flag>
constexpr LwsRow itemFlagRow(std::string_view keyword) {
  return {keyword, kAnyKind, [](LwsFields &f, Item &item, LwsReading &) { setBit(item.flags, Flag, readFlag(f)); },
          [](const Item &item, const LwsWriting &) { return flagText((item.flags & Flag) != 0); },
          [](const Item &item) { return (item.flags & Flag) != 0; }};
}

// Works on boneFlags, not flags, and takes the present test from the caller: some bone flags are
// written whatever their value (nullptr), others only with a weight map or while they are on.
template <unsigned Flag>
constexpr LwsRow boneFlagRow(std::string_view keyword, bool (*present)(const Item &)) {
  return {keyword, kBone, [](LwsFields &f, Item &item, LwsReading &) { setBit(item.boneFlags, Flag, readFlag(f)); },
          [](const Item &item, const LwsWriting &) { return flagText((item.boneFlags & Flag) != 0); }, present};
}

// As a template on Flag its address fits LwsRow::present, so the lines of the minimum and maximum
// range can share the test of the switch they depend on.
template <unsigned Flag>
bool boneFlagSet(const Item &item) {
  return (item.boneFlags & Flag) != 0;
}

// Tests that there is a map, not that its name has text: a map with an empty name still gets its
// lines.
bool hasWeightMap(const Item &item) { return item.weightMap.has_value(); }

// Visibility comes first and colour second, both when reading and when writing. There is no
// present test, so the line is written for each item of these kinds.
LwsRow showRow(std::string_view keyword, unsigned kinds) {
  return {keyword, kinds,
          [](LwsFields &f, Item &item, LwsReading &) {
            item.visibility = readInt(f, "a visibility");
            item.color = readInt(f, "a colour");
          },
          [](const Item &item, const LwsWriting &) { return lwsInteger(item.visibility) + ' ' + lwsInteger(item.color); },
          nullptr};
}

// rest() takes the name to the end of the line with its blanks, where word() would stop at the
// first blank.
LwsRow nameRow(std::string_view keyword, unsigned kinds) {
  return {keyword, kinds, [](LwsFields &f, Item &item, LwsReading &) { item.name = std::string(f.rest()); },
          [](const Item &item, const LwsWriting &) { return item.name; }, nullptr};
}

// Reading hands the fields to the reader, which settles the reference later, so Member is not yet
// set when read returns. Writing takes the id from Member, so Which must stand for that same
// member or the two directions would disagree.
template <LwsReference Which, std::uint64_t Item::*Member>
LwsRow referenceRow(std::string_view keyword, bool (*present)(const Item &)) {
  return {keyword, kAnyKind, [](LwsFields &f, Item &item, LwsReading &reading) { reading.reference(item, Which, f); },
          [](const Item &item, const LwsWriting &writing) { return writing.reference(item, Which, item.*Member); },
          present};
}

// Builds the table on the first call and gives the same vector afterwards, so row indices and
// spans of it stay good while the program runs. The order of the rows is the order of the written
// lines, so a new row goes where its line belongs.
const std::vector<LwsRow> &rows() {
  static const std::vector<LwsRow> kRows = [] {
    std::vector<LwsRow> r{
        nameRow("BoneName", kBone),
        nameRow("LightName", kLight),
        nameRow("CameraName", kCamera),
        showRow("ShowObject", kObject),
        showRow("ShowBone", kBone),
        showRow("ShowLight", kLight),
        showRow("ShowCamera", kCamera),
        // A bone's switch, which the host shows both among its item flags
        // and among its bone flags; a run switches the item flag.
        {"BoneActive", kBone,
         [](LwsFields &f, Item &item, LwsReading &) {
           // Read once into a variable, since a second readFlag would take the next word of the
           // line. Both sets of flags are then made to agree, because the writer looks at the item
           // flag alone.
           const bool on = readFlag(f);
           setBit(item.flags, ITEM_FLAG_ACTIVE, on);
           setBit(item.boneFlags, BONE_FLAG_ACTIVE, on);
         },
         [](const Item &item, const LwsWriting &) { return flagText((item.flags & ITEM_FLAG_ACTIVE) != 0); }, nullptr},
        {"BoneRestPosition", kBone,
         [](LwsFields &f, Item &item, LwsReading &) { item.restPosition = readVector(f, "a rest position"); },
         [](const Item &item, const LwsWriting &) { return vectorText(item.restPosition); }, nullptr},
        {"BoneRestDirection", kBone,
         [](LwsFields &f, Item &item, LwsReading &) { item.restRotation = readDegrees(f, "a rest direction"); },
         [](const Item &item, const LwsWriting &) { return degreesText(item.restRotation); }, nullptr},
        {"BoneRestLength", kBone,
         [](LwsFields &f, Item &item, LwsReading &) { item.restLength = f.real("a rest length"); },
         [](const Item &item, const LwsWriting &) { return lwsNumber(item.restLength); }, nullptr},
        {"BoneWeightMapName", kBone,
         [](LwsFields &f, Item &item, LwsReading &) { item.weightMap = std::string(f.rest()); },
         [](const Item &item, const LwsWriting &) { return item.weightMap.value_or(""); }, hasWeightMap},
        boneFlagRow<BONE_FLAG_WEIGHT_MAP_ONLY>("BoneWeightMapOnly", hasWeightMap),
        boneFlagRow<BONE_FLAG_WEIGHT_NORMALIZATION>("BoneNormalization", hasWeightMap),
        {"BoneStrength", kBone, [](LwsFields &f, Item &item, LwsReading &) { item.strength = f.real("a strength"); },
         [](const Item &item, const LwsWriting &) { return lwsNumber(item.strength); }, nullptr},
        boneFlagRow<BONE_FLAG_STRENGTH_MULTIPLY>("ScaleBoneStrength", nullptr),
        boneFlagRow<BONE_FLAG_LIMITED_RANGE>("BoneLimitedRange", boneFlagSet<BONE_FLAG_LIMITED_RANGE>),
        {"BoneMinRange", kBone, [](LwsFields &f, Item &item, LwsReading &) { item.rangeMin = f.real("a range"); },
         [](const Item &item, const LwsWriting &) { return lwsNumber(item.rangeMin); },
         boneFlagSet<BONE_FLAG_LIMITED_RANGE>},
        {"BoneMaxRange", kBone, [](LwsFields &f, Item &item, LwsReading &) { item.rangeMax = f.real("a range"); },
         [](const Item &item, const LwsWriting &) { return lwsNumber(item.rangeMax); },
         boneFlagSet<BONE_FLAG_LIMITED_RANGE>},
        boneFlagRow<BONE_FLAG_JOINT_COMP>("BoneJointComp", boneFlagSet<BONE_FLAG_JOINT_COMP>),
        boneFlagRow<BONE_FLAG_JOINT_COMP_PARENT>("BoneJointCompParent", boneFlagSet<BONE_FLAG_JOINT_COMP_PARENT>),
        {"BoneJointCompAmounts", kBone,
         [](LwsFields &f, Item &item, LwsReading &) {
           // The line is written if either amount differs from 0, whatever BoneJointComp says.
           item.jointComp[0] = f.real("an amount");
           item.jointComp[1] = f.real("an amount");
         },
         [](const Item &item, const LwsWriting &) { return lwsNumber(item.jointComp[0]) + ' ' + lwsNumber(item.jointComp[1]); },
         [](const Item &item) { return item.jointComp != std::array<double, 2>{}; }},
        boneFlagRow<BONE_FLAG_MUSCLE_FLEX>("BoneMuscleFlex", boneFlagSet<BONE_FLAG_MUSCLE_FLEX>),
        boneFlagRow<BONE_FLAG_MUSCLE_FLEX_PARENT>("BoneMuscleFlexParent", boneFlagSet<BONE_FLAG_MUSCLE_FLEX_PARENT>),
        {"BoneMuscleFlexAmounts", kBone,
         [](LwsFields &f, Item &item, LwsReading &) {
           // As above, amounts of 0.5 and 0 keep their line even while the flex itself is off, so
           // they are not lost.
           item.muscleFlex[0] = f.real("an amount");
           item.muscleFlex[1] = f.real("an amount");
         },
         [](const Item &item, const LwsWriting &) {
           return lwsNumber(item.muscleFlex[0]) + ' ' + lwsNumber(item.muscleFlex[1]);
         },
         [](const Item &item) { return item.muscleFlex != std::array<double, 2>{}; }},
        boneFlagRow<BONE_FLAG_TWIST>("BoneTwist", boneFlagSet<BONE_FLAG_TWIST>),
        {"BoneType", kBone, [](LwsFields &f, Item &item, LwsReading &) { item.boneType = readInt(f, "a bone type"); },
         [](const Item &item, const LwsWriting &) { return lwsInteger(item.boneType); },
         [](const Item &item) { return item.boneType != 0; }},
    };
    // The motion goes here.
    r.push_back({"LockedChannels", kAnyKind,
                 [](LwsFields &f, Item &item, LwsReading &) {
                   // 10 on the line is binary 001 010: axes[0] gets 2, which locks Y, and axes[1]
                   // gets 1, which locks H. Bits above the ninth are dropped.
                   const long long bits = f.integer("the locked channels");
                   for (std::size_t p = 0; p < 3; ++p)
                     item.axes[p].locks = static_cast<unsigned>(bits >> (p * kLockBitsPerParameter)) & 7u;
                 },
                 [](const Item &item, const LwsWriting &) {
                   // Packs the groups back in the same places: locks of 2 and 1 give 2 | 1 << 3,
                   // which is 10.
                   long long bits = 0;
                   for (std::size_t p = 0; p < 3; ++p)
                     bits |= static_cast<long long>(item.axes[p].locks & 7u) << (p * kLockBitsPerParameter);
                   return lwsInteger(bits);
                 },
                 [](const Item &item) {
                   return item.axes[0].locks != 0 || item.axes[1].locks != 0 || item.axes[2].locks != 0;
                 }});
    // Six calls give 18 rows, with controller, limits and stiffness of one axis before the next
    // axis begins. PController thus comes straight after HJointStiffness, the keyword after which
    // the reader looks for a second statement on the same line.
    for (const auto &axis : {axisRows<Parameter::Rotation, 0>("HController", "HLimits", "HJointStiffness"),
                             axisRows<Parameter::Rotation, 1>("PController", "PLimits", "PJointStiffness"),
                             axisRows<Parameter::Rotation, 2>("BController", "BLimits", "BJointStiffness"),
                             axisRows<Parameter::Position, 0>("XController", "XLimits", "XJointStiffness"),
                             axisRows<Parameter::Position, 1>("YController", "YLimits", "YJointStiffness"),
                             axisRows<Parameter::Position, 2>("ZController", "ZLimits", "ZJointStiffness")})
      r.insert(r.end(), axis.begin(), axis.end());
    // These follow the axis rows and are appended below. ParentItem is left out for a bone whose
    // parent is its own object, as the reader gives a bone that parent without a line.
    // PathAlignMaxLookSteps is compared with a fresh Item, so a changed default there needs no
    // change here.
    const std::vector<LwsRow> rest{
        {"PivotPosition", kAnyKind,
         [](LwsFields &f, Item &item, LwsReading &) { item.pivotPosition = readVector(f, "a pivot position"); },
         [](const Item &item, const LwsWriting &) { return vectorText(item.pivotPosition); },
         [](const Item &item) { return item.pivotPosition != Vec3{}; }},
        {"PivotRotation", kAnyKind,
         [](LwsFields &f, Item &item, LwsReading &) { item.pivotRotation = readDegrees(f, "a pivot rotation"); },
         [](const Item &item, const LwsWriting &) { return degreesText(item.pivotRotation); },
         [](const Item &item) { return item.pivotRotation != Vec3{}; }},
        referenceRow<LwsReference::Parent, &Item::parent>(
            "ParentItem",
            [](const Item &item) { return item.parent != 0 && !(item.kind == Kind::Bone && item.parent == item.object); }),
        referenceRow<LwsReference::Target, &Item::target>("TargetItem", [](const Item &item) { return item.target != 0; }),
        referenceRow<LwsReference::Goal, &Item::goal>("GoalObject", [](const Item &item) { return item.goal != 0; }),
        itemFlagRow<ITEM_FLAG_FULL_TIME_IK>("FullTimeIK"),
        {"GoalStrength", kAnyKind,
         [](LwsFields &f, Item &item, LwsReading &) { item.goalStrength = f.real("a goal strength"); },
         [](const Item &item, const LwsWriting &) { return lwsNumber(item.goalStrength); },
         [](const Item &item) { return item.goalStrength != 1.0; }},
        itemFlagRow<ITEM_FLAG_MATCH_GOAL_ORIENTATION>("MatchGoalOrientation"),
        itemFlagRow<ITEM_FLAG_KEEP_GOAL_WITHIN_REACH>("KeepGoalWithinReach"),
        {"IKAnchor", kAnyKind, [](LwsFields &f, Item &item, LwsReading &) { item.ikAnchor = readFlag(f); },
         [](const Item &item, const LwsWriting &) { return flagText(item.ikAnchor); },
         [](const Item &item) { return item.ikAnchor; }},
        itemFlagRow<ITEM_FLAG_UNAFFECTED_BY_IK>("UnaffectedByIK"),
        {"PathAlignLookAhead", kAnyKind,
         [](LwsFields &f, Item &item, LwsReading &) { item.lookAhead = f.real("a look-ahead time"); },
         [](const Item &item, const LwsWriting &) { return lwsNumber(item.lookAhead); },
         [](const Item &item) { return item.lookAhead != 0.0; }},
        {"PathAlignMaxLookSteps", kAnyKind,
         [](LwsFields &f, Item &item, LwsReading &) { item.maxLookSteps = readInt(f, "a number of steps"); },
         [](const Item &item, const LwsWriting &) { return lwsInteger(item.maxLookSteps); },
         [](const Item &item) { return item.maxLookSteps != Item{}.maxLookSteps; }},
        {"PathAlignReliableDist", kAnyKind,
         [](LwsFields &f, Item &item, LwsReading &) { item.reliableDistance = f.real("a distance"); },
         [](const Item &item, const LwsWriting &) { return lwsNumber(item.reliableDistance); },
         [](const Item &item) { return item.reliableDistance != 0.0; }},
        {"LightType", kLight, [](LwsFields &f, Item &item, LwsReading &) { item.lightType = readInt(f, "a light type"); },
         [](const Item &item, const LwsWriting &) { return lwsInteger(item.lightType); }, nullptr},
    };
    r.insert(r.end(), rest.begin(), rest.end());
    return r;
  }();
  return kRows;
}

}  // namespace

// The indices that lwsRowOf gives are places in this span.
std::span<const LwsRow> lwsRows() { return rows(); }

// The index of LockedChannels equals the number of rows before it, 27 in this table. Any kind
// would do for the lookup, as that row is for all of them. The keyword must stay in the table:
// lwsRowOf would give -1 without it, and the cast would make that a huge count.
std::size_t lwsRowsBeforeMotion() {
  static const std::size_t kBefore = static_cast<std::size_t>(lwsRowOf("LockedChannels", Kind::Object));
  return kBefore;
}

// Finds the keyword through an index built on first use, then picks a row whose kinds include the
// item's. A keyword of another kind gives -1 just as an unknown one does: "BoneStrength" is -1 for
// a light.
int lwsRowOf(std::string_view keyword, Kind kind) {
  // A multimap lets two rows share a keyword for different kinds. The keys are views of the rows'
  // own keywords, which last as long as the static table.
  static const std::unordered_multimap<std::string_view, int> kByKeyword = [] {
    std::unordered_multimap<std::string_view, int> byKeyword;
    for (std::size_t i = 0; i < rows().size(); ++i) byKeyword.emplace(rows()[i].keyword, static_cast<int>(i));
    return byKeyword;
  }();
  auto [first, last] = kByKeyword.equal_range(keyword);
  // The order within an equal range is not one to build on, so rows that share a keyword must not
  // share a kind.
  for (auto it = first; it != last; ++it)
    if ((rows()[static_cast<std::size_t>(it->second)].kinds & kindBit(kind)) != 0) return it->second;
  return -1;
}

}  // namespace sim
