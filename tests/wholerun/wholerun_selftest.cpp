// The whole-run check can fail: faults planted in a run's result, as a
// plug-in or host that got them wrong would leave them, are each caught by
// their rule, on the clone they are in; the tolerances refuse values just
// outside their bounds; and the shrinker brings a planted failure down to
// the few items that carry it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rig_generator.h"
#include "rig_print.h"
#include "rig_run.h"
#include "rig_shrinker.h"
#include "rules/carried_value.h"
#include "run_check.h"

namespace wholerun {
namespace {

using rules::Carried;
using rules::carriedAs;
using rules::carriedBound;
using sim::Item;
using sim::Kind;

// Mesh > Spine > Arm_L > Hand_L, with a null object Goal_L as Arm_L's goal,
// Arm_L as Hand_L's target (a link inside the branch), Arm_L locked and weighted by the map Arm_L, the mesh holding Arm_L and
// Arm_R; X Mirror, Replace _L by _R, goals copied.
RigCase plainRig() {
  RigCase rig;
  rig.build = sim::kNewestBuild;
  rig.choices.nameEdit = NameEdit::Replace;
  rig.choices.editText = "_L";
  rig.choices.replaceText = "_R";
  rig.choices.copyGoals = true;
  sim::Scene &s = rig.scene;
  s.dynamicUpdate = 0;
  const std::uint64_t mesh = s.add(Kind::Object, "Mesh", 0).id;
  s.find(mesh)->pointCount = 40;
  s.find(mesh)->weightMaps = {"Arm_L", "Arm_R"};
  const std::uint64_t goal = s.add(Kind::Object, "Goal_L", 0).id;
  s.find(goal)->channels[0].keys = {{0.0, 0.75}};
  const std::uint64_t spine = s.add(Kind::Bone, "Spine", mesh).id;
  Item &arm = s.add(Kind::Bone, "Arm_L", spine);
  arm.channels[0].keys = {{0.0, 0.2}};
  arm.channels[3].keys = {{0.0, 0.5}};
  arm.pivotPosition = {0.1, 0.2, 0.0};
  arm.axes[1].limits = {{-1.0, -1.0, -1.0}, {0.5, 0.5, 0.5}, 1};
  arm.goal = goal;
  arm.weightMap = "Arm_L";
  arm.locked = true;
  const std::uint64_t armId = arm.id;
  s.add(Kind::Bone, "Hand_L", armId).target = armId;
  for (Item &item : s.items)
    if (item.kind == Kind::Bone) item.object = mesh;
  s.select({armId});
  return rig;
}

Item &named(sim::Scene &scene, const char *name) {
  Item *item = scene.findByName(name);
  if (item == nullptr) throw std::runtime_error(std::string("no item ") + name);
  return *item;
}

struct PlantedFault {
  const char *name;
  const char *rule;   // the rule that must catch it
  const char *item;   // in the report of this clone, copy or item
  Tamper tamper;
};

const PlantedFault kPlantedFaults[] = {
    {"HeadingNotNegated", "channel keys", "clone Arm_R of Arm_L",
     [](sim::Scene &s) { named(s, "Arm_R").channels[3].keys[0].value = 0.5; }},
    {"PositionXNotNegated", "channel keys", "clone Arm_R of Arm_L",
     [](sim::Scene &s) { named(s, "Arm_R").channels[0].keys[0].value = 0.2; }},
    {"PivotXNotNegated", "pivot", "clone Arm_R of Arm_L",
     [](sim::Scene &s) { named(s, "Arm_R").pivotPosition[0] = 0.1; }},
    {"HeadingLimitNotSwapped", "limits", "clone Arm_R of Arm_L",
     [](sim::Scene &s) { named(s, "Arm_R").axes[1].limits.min[0] = -1.0; }},
    {"LimitSwitchedOff", "limits", "clone Arm_R of Arm_L",
     [](sim::Scene &s) { named(s, "Arm_R").axes[1].limits.enabled = 0; }},
    {"GoalCopyNotMirrored", "copy keys", "copy Goal_R of Goal_L",
     [](sim::Scene &s) { named(s, "Goal_R").channels[0].keys[0].value = 0.75; }},
    {"GoalLinkedToSource", "goal", "clone Arm_R of Arm_L",
     [](sim::Scene &s) { named(s, "Arm_R").goal = named(s, "Goal_L").id; }},
    {"TargetOnTheSourcesSide", "target", "clone Hand_R of Hand_L",
     [](sim::Scene &s) { named(s, "Hand_R").target = named(s, "Arm_L").id; }},
    {"CloneMisnamed", "name", "clone Arm_L of Arm_L", [](sim::Scene &s) { s.rename(named(s, "Arm_R"), "Arm_L"); }},
    {"CloneUnderWrongParent", "parent", "clone Hand_R of Hand_L",
     [](sim::Scene &s) { s.setParent(named(s, "Hand_R"), named(s, "Spine").id); }},
    {"SourceChanged", "sources unchanged", "Arm_L", [](sim::Scene &s) { named(s, "Arm_L").color = 7; }},
    {"WeightMapOfTheSourcesSide", "weight map", "clone Arm_R of Arm_L",
     [](sim::Scene &s) { named(s, "Arm_R").weightMap = "Arm_L"; }},
    {"LockNotCopied", "appearance", "clone Arm_R of Arm_L", [](sim::Scene &s) { named(s, "Arm_R").locked = false; }},
    {"GoalCopyLeftParented", "copy name", "copy Goal_R of Goal_L",
     [](sim::Scene &s) { s.setParent(named(s, "Goal_R"), named(s, "Spine").id); }},
    {"CloneTooMany", "walk", "Arm_L",
     [](sim::Scene &s) { s.add(Kind::Bone, "Extra_R", named(s, "Arm_R").id).object = named(s, "Mesh").id; }},
};

void PrintTo(const PlantedFault &fault, std::ostream *out) { *out << fault.name; }

class PlantedFaultTest : public testing::TestWithParam<PlantedFault> {};

bool reports(const std::vector<Mismatch> &mismatches, const std::string &rule, const std::string &item) {
  return std::any_of(mismatches.begin(), mismatches.end(),
                     [&](const Mismatch &m) { return m.rule == rule && m.item == item; });
}

TEST_P(PlantedFaultTest, IsCaughtByItsRule) {
  const PlantedFault &fault = GetParam();
  const RigCase rig = plainRig();
  const std::vector<Mismatch> clean = checkRun(rig, runRig(rig));
  ASSERT_TRUE(clean.empty()) << describe(clean);
  const std::vector<Mismatch> planted = checkRun(rig, runRig(rig, fault.tamper));
  EXPECT_TRUE(reports(planted, fault.rule, fault.item)) << describe(planted);
}

INSTANTIATE_TEST_SUITE_P(WholeRunComparator, PlantedFaultTest, testing::ValuesIn(kPlantedFaults),
                         [](const testing::TestParamInfo<PlantedFault> &info) { return std::string(info.param.name); });

// --- tolerances --------------------------------------------------------------

struct BoundCase {
  const char *name;
  Carried how;
  double expected;
  double actual;
  bool admitted;
};

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = 0.017453292519943295;

const BoundCase kBoundCases[] = {
    // The plug-in sends pi as 180.00002 degrees; the host reads that back.
    {"DegreesPiAsSent", Carried::Degrees, kPi, 180.00002 * kDegree, true},
    {"DegreesOneMillionthOff", Carried::Degrees, kPi, kPi * (1 + 1e-6), false},
    // A tiny angle goes out unconverted and comes back scaled by pi/180.
    {"DegreesTinyUnconverted", Carried::Degrees, 1e-17, 1e-17 * kDegree, true},
    {"DegreesSignFlipped", Carried::Degrees, 0.3, -0.3, false},
    {"EightDigitsLastDigit", Carried::EightDigits, 0.123456789, 0.12345679, true},
    {"EightDigitsSeventhDigit", Carried::EightDigits, 0.123456789, 0.1234568, false},
    {"SixDigitsLastDigit", Carried::SixDigits, 123456.789, 123457.0, true},
    {"SixDigitsFifthDigit", Carried::SixDigits, 123456.789, 123460.0, false},
    {"ExactNegativeZero", Carried::Exact, -0.0, 0.0, false},
    {"ExactSame", Carried::Exact, 0.1, 0.1, true},
    {"RoundedRadiansOne", Carried::RoundedRadians, 1.0, 0.9999999450937774, true},
    {"RoundedRadiansTinyChanged", Carried::RoundedRadians, 1e-17, 1.0000001e-17, false},
};

void PrintTo(const BoundCase &c, std::ostream *out) { *out << c.name; }

class BoundTest : public testing::TestWithParam<BoundCase> {};

TEST_P(BoundTest, AdmitsWhatTheTransferGivesAndNoMore) {
  const BoundCase &c = GetParam();
  EXPECT_EQ(carriedAs(c.how, c.expected, c.actual), c.admitted) << carriedBound(c.how);
}

INSTANTIATE_TEST_SUITE_P(WholeRunTolerance, BoundTest, testing::ValuesIn(kBoundCases),
                         [](const testing::TestParamInfo<BoundCase> &info) { return std::string(info.param.name); });

// --- the shrinker ------------------------------------------------------------

// Three sub-branches below Arm_L, non-bone children among them, every bone
// off its defaults; only Tip_L, two levels down, has a heading.
RigCase bushyRig() {
  RigCase rig = plainRig();
  sim::Scene &s = rig.scene;
  const std::uint64_t arm = named(s, "Arm_L").id;
  named(s, "Arm_L").channels[3].keys.clear();
  const std::uint64_t mesh = named(s, "Mesh").id;
  auto bone = [&](const char *name, std::uint64_t parent) -> std::uint64_t {
    Item &b = s.add(Kind::Bone, name, parent);
    b.object = mesh;
    b.restLength = 2.5;
    b.color = 4;
    b.pivotPosition = {0.0, 1.0, 0.0};
    b.channels[1].keys = {{0.0, 0.3}};
    return b.id;
  };
  const std::uint64_t mid = bone("Mid_L", arm);
  bone("Tip_L", mid);
  s.add(Kind::Light, "Lamp_L", mid);
  const std::uint64_t side = bone("Side_L", arm);
  bone("SideTip_L", side);
  s.add(Kind::Object, "Null_L", arm);
  bone("Back_L", arm);
  named(s, "Tip_L").channels[3].keys = {{0.0, 0.25}, {1.0, 0.5}};
  return rig;
}

// The planted fault: no clone's heading key is negated.
void headingsNotNegated(sim::Scene &s) {
  for (Item &clone : s.items) {
    if (clone.kind != Kind::Bone || !clone.name.ends_with("_R")) continue;
    const Item *source = s.findByName(clone.name.substr(0, clone.name.size() - 2) + "_L");
    if (source == nullptr || clone.channels[3].keys.empty()) continue;
    for (const sim::Key &key : source->channels[3].keys)
      if (key.time == s.time) clone.channels[3].keys[0].value = key.value;
  }
}

TEST(WholeRunShrinker, KeepsOnlyTheBonesOfThePlantedFault) {
  auto fails = [](const RigCase &c) {
    for (const Mismatch &m : checkRun(c, runRig(c, headingsNotNegated)))
      if (m.rule == "channel keys") return true;
    return false;
  };
  const RigCase rig = bushyRig();
  ASSERT_TRUE(fails(rig));

  const RigCase smallest = shrinkRig(rig, fails);

  std::vector<std::string> names;
  for (const Item &item : smallest.scene.items) names.push_back(item.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Mesh", "Arm_L", "Tip_L"})) << describeRig(smallest);
  RigCase shown = smallest;
  const Item &tip = named(shown.scene, "Tip_L");
  EXPECT_EQ(tip.parent, named(shown.scene, "Arm_L").id);  // Mid_L taken out, Tip_L moved up
  EXPECT_EQ(tip.channels[3].keys, (std::vector<sim::Key>{{0.0, 0.25}}));
  EXPECT_EQ(tip.channels[1], Item{}.channels[1]);
  EXPECT_EQ(tip.pivotPosition, Item{}.pivotPosition);
  EXPECT_EQ(tip.restLength, Item{}.restLength);
  EXPECT_EQ(smallest.choices.nameEdit, NameEdit::Replace);  // the fault's clones are found by their _R names
  EXPECT_FALSE(smallest.choices.copyGoals);
}

// --- the generator -----------------------------------------------------------

TEST(WholeRunGenerator, OneSeedOneRig) {
  const RigCase a = generateRig(12345);
  const RigCase b = generateRig(12345);
  EXPECT_EQ(describeRig(a), describeRig(b));
  EXPECT_NE(describeRig(a), describeRig(generateRig(12346)));
}

// The same seed gives the same rig on every platform: the choices of one
// seed, as the generator made them when this test was written.
TEST(WholeRunGenerator, SeedsNameTheSameRigEverywhere) {
  RigCase rig = generateRig(1);
  EXPECT_EQ(describeChoices(rig),
            "seed 1, build 599, X Mirror, make Goal on, make Targ on, icon scale Length, replace \"L\" by \"R\"");
  EXPECT_EQ(rig.scene.items.size(), 15u);
  ASSERT_FALSE(rig.scene.selection.empty());
  EXPECT_EQ(rig.scene.find(rig.scene.selection.back())->name, "_R_Hand");
}

}  // namespace
}  // namespace wholerun
