// The report of a run's differences, from a real run of the plug-in in the
// simulated host: each difference of the clones from what the mode makes
// of their sources, with its cause; the JSON report read back; the
// choices read from the panel as the user left it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "cli/options/chosen_options.h"
#include "cli/report/clone_differences.h"
#include "cli/report/run_report.h"
#include "cli/report/run_summary.h"
#include "contract/panel_texts.h"
#include "sim/files/scene_source.h"
#include "sim/scene/degrees.h"
#include "support/file_contents.h"
#include "unit/run_support.h"

namespace {

using sim::Kind;

// Body > Chest > Arm_L > Feather_L (1); Arm_L keyed at 0 and 1 s, its goal
// Hand_L_Goal under the control null Control, keyed at 0 and 2 s; the
// mesh has no map Feather_R.
sim::Scene featheredArm() {
  // Ids link the items, not references: each id is copied out before the next add, and no
  // reference is used after a later add, so nothing here needs a reference to stay valid while the
  // scene grows. Keep to that order when adding an item.
  sim::Scene s;
  sim::Item &body = s.add(Kind::Object, "Body", 0);
  body.pointCount = 100;
  // Arm_R is here and Feather_R is not: the clone of Arm_L finds a map of its derived name, while
  // the clone of Feather_L (1) has none to take, which gives the weight map difference in the
  // tests below.
  body.weightMaps = {"Arm_L", "Arm_R", "Feather_L"};
  const std::uint64_t bodyId = body.id;
  const std::uint64_t control = s.add(Kind::Object, "Control", 0).id;
  sim::Item &goal = s.add(Kind::Object, "Hand_L_Goal", control);
  // Channel 0 is the X position: 0.25 at 0 s and 0.5 at 2 s, which a mirrored copy holds as -0.25
  // and -0.5.
  goal.channels[0].keys = {{0.0, 0.25}, {2.0, 0.5}};
  const std::uint64_t goalId = goal.id;
  const std::uint64_t chest = s.add(Kind::Bone, "Chest", bodyId).id;
  sim::Item &arm = s.add(Kind::Bone, "Arm_L", chest);
  arm.goal = goalId;
  // Channel 3 is the heading, held in radians. The key at 0 s is at the scene's current time and
  // so belongs to the pose that the clone takes; the key at 1 s is the one reported as a key at
  // another time.
  arm.channels[3].keys = {{0.0, sim::degreesToRadians(30.0)}, {1.0, sim::degreesToRadians(-60.0)}};
  arm.weightMap = "Arm_L";
  const std::uint64_t armId = arm.id;
  sim::Item &feather = s.add(Kind::Bone, "Feather_L (1)", armId);
  feather.weightMap = "Feather_L";
  // The bones get their mesh in one pass once all of them exist; Body, Control and the goal are
  // objects and are passed over.
  for (sim::Item &item : s.items)
    if (item.kind == Kind::Bone) item.object = bodyId;
  // Arm_L alone is selected, and the run clones the branch from there down: Arm_L and Feather_L
  // (1), two bones, without Chest above them.
  s.select({armId});
  return s;
}

// What one run gave: the summary of the branch, whose clones findDifferences takes as input, and
// the differences found with them.
struct Outcome {
  cli::BranchSummary summary;
  std::vector<cli::Difference> differences;
};

// Runs the mirror mode with goal copying on, in a simulated host of its own, then compares the
// given scene with the host's scene after the run. The summary has to be made first, since its
// clones are an argument of findDifferences.
Outcome runMirrored(const sim::Scene &scene) {
  run_test::Choices choices = run_test::mirrorLeftToRight();
  choices.copyGoals = true;
  sim::Host host(scene, run_test::hostOptions(choices));
  EXPECT_EQ(run_test::runServer(host), 0);
  Outcome outcome{*cli::summarizeBranch(scene, host.scene(), host.commands()), {}};
  // The choices come from the panel as the run left it, not from `choices` above, so the expected
  // values follow what the panel really held.
  const std::optional<rules::RunChoices> chosen = cli::chosenOptions(*host.panels().lastPanel());
  EXPECT_TRUE(chosen.has_value());
  outcome.differences =
      cli::findDifferences(sim::kNewestBuild, *chosen, scene, host.scene(), outcome.summary.clones);
  return outcome;
}

// One difference as text: clone, source, property, source value -> clone value, and the cause's
// rule in brackets, with "copy " in front for a copied item. Where d.angle is set the values read
// in degrees, so a heading of -pi/3 is shown as -60. The expected value is not part of the line; a
// test that cares about it looks at d.expected.
std::string line(const cli::Difference &d) {
  return (d.copy ? "copy " : "") + d.clone + " of " + d.source + ": " + d.property + ": " +
         cli::differenceValueText(d.sourceValue, d.angle) + " -> " + cli::differenceValueText(d.cloneValue, d.angle) +
         " [" + (d.cause != nullptr ? d.cause->rule : "no known cause") + "]";
}

// The whole list is compared, so an extra, missing or reordered difference fails. Arm_R comes
// before its child Feather_R, and the copied goal adds no line, since its keys mirror those of its
// source.
TEST(CloneDifferences, EachWithItsCause) {
  const Outcome outcome = runMirrored(featheredArm());
  std::vector<std::string> lines;
  for (const cli::Difference &d : outcome.differences) lines.push_back(line(d));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Arm_R of Arm_L: channel H keys at other times: [1 s: -60] -> no keys "
                       "[channel keys (the pose at the current time only)]",
                       "Feather_R of Feather_L (1): name: \"Feather_L (1)\" -> \"Feather_R\" [name (copy number dropped)]",
                       "Feather_R of Feather_L (1): full-time IK: off -> on [IK switches (new bone's: no goal)]",
                       "Feather_R of Feather_L (1): weight map: \"Feather_L\" -> \"Feather_L\" "
                       "[weight map (the source's own: no map of the derived name)]",
                   }));
  // Inside a Difference angles stay in radians, and keys are a list of [time, value] pairs: the
  // source's key of -60 degrees at 1 s, mirrored, is 60 degrees at 1 s.
  EXPECT_EQ(outcome.differences[0].expected, rules::Value::array({rules::Value::array({1.0, sim::degreesToRadians(60.0)})}));
  // The name edit turns the map name Feather_L into Feather_R. That stays the expected value even
  // though no mesh has such a map; the cause explains why the clone holds another.
  EXPECT_EQ(outcome.differences[3].expected, "Feather_R");
}

// A Layout scene stores key times in single precision: the key at
// 0.40000001 s is the one at the current time 0.4 s, for the value the
// plug-in reads, for the keys at other times and for the copy's key
// times, so no difference is left without its cause.
TEST(CloneDifferences, KeyTimesAsNearAsTheSceneAllowsAreOne) {
  sim::Scene scene = featheredArm();
  // In single precision 0.4 and 0.40000001 are the same number, about 0.400000006, while as
  // doubles they differ.
  scene.keyTimes = sim::kLayoutKeyTimes;
  scene.time = 0.4;
  sim::Item &arm = *scene.findByName("Arm_L");
  // Inserted at the second place so that the keys stay in order of time: 0, 0.40000001 and 1 s.
  // The goal's keys below are treated in the same way.
  arm.channels[3].keys.insert(arm.channels[3].keys.begin() + 1, sim::Key{0.40000001, sim::degreesToRadians(45.0)});
  sim::Item &goal = *scene.findByName("Hand_L_Goal");
  goal.channels[0].keys.insert(goal.channels[0].keys.begin() + 1, sim::Key{0.40000001, 0.3});
  const Outcome outcome = runMirrored(scene);
  std::vector<std::string> lines;
  for (const cli::Difference &d : outcome.differences) lines.push_back(line(d));
  // With the current time at 0.4 s the key at 0 s has become one at another time, so two keys are
  // listed. The key of 45 degrees is missing from the list because it counts as the current pose,
  // and no line for the copied goal appears.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Arm_R of Arm_L: channel H keys at other times: [0 s: 30, 1 s: -60] -> no keys "
                       "[channel keys (the pose at the current time only)]",
                       "Feather_R of Feather_L (1): name: \"Feather_L (1)\" -> \"Feather_R\" [name (copy number dropped)]",
                       "Feather_R of Feather_L (1): full-time IK: off -> on [IK switches (new bone's: no goal)]",
                       "Feather_R of Feather_L (1): weight map: \"Feather_L\" -> \"Feather_L\" "
                       "[weight map (the source's own: no map of the derived name)]",
                   }));
}

// The same read from a Layout scene: Shoulder_L's heading is keyed at 0 s,
// at frame 10 of 25 frames a second (0.40000001 s, the current frame) and
// at 0.8 s; its keys at other times are the first and the last.
TEST(CloneDifferences, TheKeyAtTheCurrentFrameOfALayoutSceneIsNoneAtAnotherTime) {
  sim::Scene scene =
      sim::parseSceneSource(testfiles::contents(std::string(TARVELO_LAYOUT_FIXTURES) + "/rig-v5.lws"), "rig.lws").scene;
  // The expected lists hold only at this current time, so a fixture saved at another frame stops
  // the test here.
  ASSERT_EQ(scene.time, 0.4);
  scene.select({scene.findByName("Shoulder_L")->id});
  const Outcome outcome = runMirrored(scene);
  std::vector<std::string> heading;
  // Only the heading is looked at; differences of names, limits and the like in the fixture's
  // branch do not matter here.
  for (const cli::Difference &d : outcome.differences)
    if (d.property.starts_with("channel H")) heading.push_back(line(d));
  // Elbow_L and Hand_L have their key at 0 s listed too, since the current time is 0.4 s. The long
  // decimals come from radians in the file: 57.29577951308232 degrees is 1 radian, and
  // 90.00000419434348 is about 1.5707964.
  EXPECT_EQ(heading, (std::vector<std::string>{
                         "Shoulder_R of Shoulder_L: channel H keys at other times: "
                         "[0 s: 90.00000419434348, 0.8 s: 57.29577951308232] -> no keys "
                         "[channel keys (the pose at the current time only)]",
                         "Elbow_R of Elbow_L: channel H keys at other times: [0 s: 0] -> no keys "
                         "[channel keys (the pose at the current time only)]",
                         "Hand_R of Hand_L: channel H keys at other times: [0 s: 0] -> no keys "
                         "[channel keys (the pose at the current time only)]",
                     }));
}

// A copied goal under a parent is held to its source in the world at every
// key time: a key moved after the run shows there.
TEST(CloneDifferences, ACopyOffItsSourceInTheWorldIsOne) {
  const sim::Scene scene = featheredArm();
  run_test::Choices choices = run_test::mirrorLeftToRight();
  choices.copyGoals = true;
  sim::Host host(scene, run_test::hostOptions(choices));
  ASSERT_EQ(run_test::runServer(host), 0);
  // A copy of the host's scene, so that the key can be moved without touching the host; its
  // commands and panels still tell of the run as it went.
  sim::Scene after = host.scene();
  sim::KeyList &keys = after.findByName("Hand_R_Goal")->channels[0].keys;
  ASSERT_EQ(keys.size(), 2u);
  // Shows that the run itself mirrored the key at 2 s from 0.5 to -0.5, so the difference found
  // below comes from the change on the next line alone.
  EXPECT_EQ(keys[1], (sim::Key{2.0, -0.5}));
  keys[1].value = -0.499;
  // Made from the altered scene, the same one that findDifferences gets, so that the clones and
  // the values compared belong together.
  const cli::BranchSummary summary = *cli::summarizeBranch(scene, after, host.commands());
  std::vector<std::string> lines;
  for (const cli::Difference &d :
       cli::findDifferences(sim::kNewestBuild, *cli::chosenOptions(*host.panels().lastPanel()), scene, after,
                            summary.clones))
    if (d.copy) lines.push_back(line(d));
  // At 0 s the copy still mirrors its source, so only the key at 2 s is reported. The source's
  // position is printed as it is, 0.5, not as its mirror image -0.5.
  EXPECT_EQ(lines, (std::vector<std::string>{"copy Hand_R_Goal of Hand_L_Goal: world position at 2 s: [0.5, 0, 0] -> "
                                             "[-0.499, 0, 0] [no known cause]"}));
}

// The printed report groups differences under their cause, with a count and the clones' names, and
// shows the expected value beside the other two. For the name it is "Feather_R (1)", the edit made
// on the full name, while the clone lost the copy number first. Full-time IK has no expected
// value, and the line leaves that part out.
TEST(CloneDifferences, PrintedByCauseWithTheirClones) {
  std::ostringstream out;
  cli::printDifferences(out, runMirrored(featheredArm()).differences);
  EXPECT_EQ(out.str(),
            "differences: 4 between the clones and what the mode makes of their sources:\n"
            "  1 on 1 clone (Arm_R): the clone gets its source's pose at the current time only, not its keys at other "
            "times\n"
            "    Arm_R of Arm_L: channel H keys at other times: source [1 s: -60], expected [1 s: 60], clone no keys\n"
            "  1 on 1 clone (Feather_R): the plug-in drops Layout's copy number \" (n)\" from a name before it edits "
            "it\n"
            "    Feather_R of Feather_L (1): name: source \"Feather_L (1)\", expected \"Feather_R (1)\", clone "
            "\"Feather_R\"\n"
            "  1 on 1 clone (Feather_R): the source has no goal: nothing is sent, and the clone keeps a new bone's IK "
            "switches (full-time IK on from host build 1447)\n"
            "    Feather_R of Feather_L (1): full-time IK: source off, clone on\n"
            "  1 on 1 clone (Feather_R): no mesh has a map of the derived name: the clone keeps its source's own map\n"
            "    Feather_R of Feather_L (1): weight map: source \"Feather_L\", expected \"Feather_R\", clone "
            "\"Feather_L\"\n");
}

// A difference that no exemption explains has no cause.
TEST(CloneDifferences, AValueNoExemptionExplainsHasNoCause) {
  const sim::Scene scene = featheredArm();
  run_test::Choices choices = run_test::mirrorLeftToRight();
  sim::Host host(scene, run_test::hostOptions(choices));
  ASSERT_EQ(run_test::runServer(host), 0);
  sim::Scene after = host.scene();
  // Changed after the run, in the copy only: Arm_L's pivot is at 0, so no mode would give its
  // clone 0.5.
  after.findByName("Arm_R")->pivotPosition = {0.5, 0.0, 0.0};
  const cli::BranchSummary summary = *cli::summarizeBranch(scene, after, host.commands());
  const std::vector<cli::Difference> differences =
      cli::findDifferences(sim::kNewestBuild, *cli::chosenOptions(*host.panels().lastPanel()), scene, after,
                           summary.clones);
  ASSERT_FALSE(differences.empty());
  // The first difference is again the heading's keys at other times; the moved pivot follows it.
  EXPECT_EQ(line(differences[1]), "Arm_R of Arm_L: pivot position x: 0 -> 0.5 [no known cause]");
}

// A clone's value off the expected one by a step: within the bound of its
// comparison it is none, beyond it a difference, whether the clone's
// other values of the same kind hold or not.
struct NearCase {
  // Becomes the last part of the test's name, so it has to be unique and made of letters and
  // digits.
  const char *name;
  // A plain function pointer, which the lambdas in the table convert to because they capture
  // nothing.
  void (*change)(sim::Item &clone);
  std::vector<std::string> lines;  // Arm_R's differences, beyond its keys at other times
};

class NearTheExpectedValue : public testing::TestWithParam<NearCase> {};

// Runs the plug-in unaltered, applies one change to Arm_R in a copy of the resulting scene, and
// compares that copy with the scene before the run. A case with an empty list says that the change
// is too small to count.
TEST_P(NearTheExpectedValue, IsADifferenceOnlyBeyondTheBound) {
  const sim::Scene scene = featheredArm();
  run_test::Choices choices = run_test::mirrorLeftToRight();
  sim::Host host(scene, run_test::hostOptions(choices));
  ASSERT_EQ(run_test::runServer(host), 0);
  sim::Scene after = host.scene();
  GetParam().change(*after.findByName("Arm_R"));
  const cli::BranchSummary summary = *cli::summarizeBranch(scene, after, host.commands());
  std::vector<std::string> lines;
  // The source's key at 1 s is reported in every case and says nothing about the change, so it is
  // left out, as are the differences of Feather_R.
  for (const cli::Difference &d :
       cli::findDifferences(sim::kNewestBuild, *cli::chosenOptions(*host.panels().lastPanel()), scene, after,
                            summary.clones))
    if (d.clone == "Arm_R" && d.property != "channel H keys at other times") lines.push_back(line(d));
  EXPECT_EQ(lines, GetParam().lines);
}

// Limits are compared to about eight digits: -1.00000001 passes for -1, while -1.000001 does not.
// A pivot rotation may be off by 2^-53 radians but not by 0.001, and stiffness has no room at all:
// 1.0000000000000002 is the next double above 1. In `axes`, index 0 is position, 1 rotation and 2
// scale.
INSTANTIATE_TEST_SUITE_P(
    CloneDifferences, NearTheExpectedValue,
    testing::Values(
        NearCase{"LimitWithinEightDigits", [](sim::Item &k) { k.axes[0].limits.min[1] = -1.00000001; }, {}},
        NearCase{"LimitBeyondEightDigits",
                 [](sim::Item &k) { k.axes[0].limits.min[1] = -1.000001; },
                 {"Arm_R of Arm_L: Y limit min: -1 -> -1.000001 [no known cause]"}},
        NearCase{"MirroredLimitBeyondEightDigits",
                 [](sim::Item &k) {
                   // Two limits change at once, the pitch minimum here and the heading maximum
                   // below, and both must be reported: -3 radians is about -171.887 degrees.
                   k.axes[1].limits.min[1] = -3;
                   // 3.1416 radians is 180.00042 degrees, against a limit of 179.99999: a step of
                   // about 0.0004 degrees is already beyond the bound.
                   k.axes[1].limits.max[0] = 3.1416;
                 },
                 {"Arm_R of Arm_L: H limit max: 179.9999913485776 -> 180.00042091829943 [no known cause]",
                  "Arm_R of Arm_L: P limit min: -179.9999913485776 -> -171.88733853924697 [no known cause]"}},
        NearCase{"PivotRotationWithinFloatDegrees", [](sim::Item &k) { k.pivotRotation[2] = 0x1p-53; }, {}},
        NearCase{"PivotRotationBeyondFloatDegrees",
                 [](sim::Item &k) { k.pivotRotation[2] = 1e-3; },
                 {"Arm_R of Arm_L: pivot rotation z: 0 -> 0.05729577951308232 [no known cause]"}},
        NearCase{"StiffnessOfOneBitForBit",
                 [](sim::Item &k) { k.axes[2].stiffness[0] = 1.0000000000000002; },
                 {"Arm_R of Arm_L: SX stiffness: 1 -> 1.0000000000000002 [no known cause]"}},
        NearCase{"ControllerOfAnotherAxis",
                 [](sim::Item &k) { k.axes[0].controllers[2] = 1; },
                 {"Arm_R of Arm_L: Z controller: 0 -> 1 [no known cause]"}}),
    [](const testing::TestParamInfo<NearCase> &info) { return std::string(info.param.name); });

// The report as a script reads it back.
TEST(RunReport, ReadsBackAsTheRunWent) {
  const sim::Scene scene = featheredArm();
  Outcome outcome = runMirrored(scene);
  cli::RunReport report;
  report.branch = outcome.summary;
  report.differences = outcome.differences;
  // A warning without an item, which the JSON gives as null instead of leaving the key out.
  report.warnings = {{std::nullopt, "scene.json: a warning"}};
  report.exit = 0;
  // parse throws on text that is not JSON, so the test also fails if the report is malformed.
  const nlohmann::json read = nlohmann::json::parse(cli::reportJson(report));

  // The root is the selected bone, and both bones of its branch have a clone.
  EXPECT_EQ(read["branch"], nlohmann::json({{"root", "Arm_L"}, {"bones", 2}, {"cloned", 2}}));
  EXPECT_EQ(read["missed"], nlohmann::json::array());
  EXPECT_EQ(read["warnings"], nlohmann::json::parse(R"([{"item": null, "text": "scene.json: a warning"}])"));
  ASSERT_EQ(read["differences"].size(), 4u);
  // The JSON gives angles in degrees and each key as an object with time and value, unlike the
  // radians and pairs inside the Difference. "No keys" is an empty array, not null.
  EXPECT_EQ(read["differences"][0], nlohmann::json::parse(R"({
    "clone": "Arm_R", "source": "Arm_L", "copy": false, "property": "channel H keys at other times",
    "source_value": [{"time": 1.0, "value": -60.0}], "clone_value": [],
    "expected_value": [{"time": 1.0, "value": 60.0}],
    "cause": "the clone gets its source's pose at the current time only, not its keys at other times"})"));
  EXPECT_EQ(read["differences"][3]["clone_value"], "Feather_L");
  // Nothing set a reason for stopping, and the key is there with null.
  EXPECT_EQ(read["stopped"], nullptr);
  EXPECT_EQ(read["exit"], 0);
}

// Names are UTF-8 in the report, and numbers that JSON cannot hold are words.
TEST(RunReport, OddNamesAndNumbersStayReadable) {
  cli::RunReport report;
  // The three numbers are the source's, the expected and the clone's value, in that order, and the
  // last member is the cause, here none. 1e308 * 10 overflows to infinity.
  report.differences.push_back({"Arm\x83\x41", "Bad\xff", false, "pivot position x", false,
                                std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
                                1e308 * 10, nullptr});
  report.exit = 3;
  const nlohmann::json read = nlohmann::json::parse(cli::reportJson(report));
  const nlohmann::json &d = read["differences"][0];
  // A lone byte 0x83 is not valid UTF-8 and is replaced by U+FFFD, while the 0x41 after it stays
  // as A. The literal is split because the hexadecimal escape would otherwise take the A as
  // another digit.
  EXPECT_EQ(d["clone"], "Arm\xef\xbf\xbd" "A");    // Shift-JIS katakana A: not read so
  EXPECT_EQ(d["source"], "Bad\xef\xbf\xbd");       // U+FFFD
  EXPECT_EQ(d["source_value"], "nan");
  EXPECT_EQ(d["expected_value"], "-inf");
  EXPECT_EQ(d["clone_value"], "inf");
  EXPECT_EQ(d["cause"], nullptr);
  // No branch was set in this report, so it is null rather than an object of empty values.
  EXPECT_EQ(read["branch"], nullptr);
  EXPECT_EQ(read["exit"], 3);
}

// One state of the panel and the choices that must be read from it after the run.
struct ChoiceCase {
  const char *name;
  run_test::Choices choices;
  rules::RunChoices expected;
};

// Sets the seven controls that the cases vary; the other choices keep their defaults. The mode and
// name edit are the panel's own texts, with leading spaces where the table has them.
run_test::Choices panel(const char *mode, bool goals, bool targets, const char *edit, const char *text,
                        const char *with, bool length) {
  run_test::Choices c;
  c.actMode = mode;
  c.copyGoals = goals;
  c.copyTargets = targets;
  c.nameEdit = edit;
  c.editText = text;
  c.replaceText = with;
  c.iconLength = length;
  return c;
}

// The expected values stand in the order mirror, goals, targets, name edit, text, replacement,
// icon length. With no name edit, the typed "x" and "y" must come back empty. The last case
// expects a text of kEditTextBytes letters, and its long input is filled in by the test itself.
const ChoiceCase kChoiceCases[] = {
    {"MirrorReplace", panel("X Mirror", true, false, "Replace", "_L", "_R", false),
     {true, true, false, rules::NameEdit::Replace, "_L", "_R", false}},
    {"ClonePrefix", panel("StdClone", false, true, "  Prefix", "R_", "", true),
     {false, false, true, rules::NameEdit::Prefix, "R_", "", true}},
    {"NoEditLeavesTheTextsOut", panel("X Mirror", false, false, "  None", "x", "y", false),
     {true, false, false, rules::NameEdit::None, "", "", false}},
    {"LongTextCutAsThePluginReadsIt", panel("StdClone", false, false, "  Surfix", "", "", false),
     {false, false, false, rules::NameEdit::Suffix, std::string(tarvelo::kEditTextBytes, 'a'), "", false}},
};

// GoogleTest finds this by the argument's type and prints the case's name in a failure, where it
// would otherwise dump the struct's bytes. It has to stay in the namespace of ChoiceCase.
void PrintTo(const ChoiceCase &c, std::ostream *out) { *out << c.name; }

class ChosenOptionsTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChosenOptionsTest, AreThePanelsAsTheUserLeftIt) {
  ChoiceCase c = GetParam();
  // 200 letters go into the panel for the suffix case, which is picked out by its exact text, two
  // leading spaces included; changing that text in the table alone would leave the input empty.
  if (c.choices.nameEdit == "  Surfix") c.choices.editText = std::string(200, 'a');
  sim::Host host(featheredArm(), run_test::hostOptions(c.choices));
  ASSERT_EQ(run_test::runServer(host), 0);
  const std::optional<rules::RunChoices> chosen = cli::chosenOptions(*host.panels().lastPanel());
  // Stops here when the panel gives no choices, since the lines below read through the optional.
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->mirror, c.expected.mirror);
  EXPECT_EQ(chosen->copyGoals, c.expected.copyGoals);
  EXPECT_EQ(chosen->copyTargets, c.expected.copyTargets);
  EXPECT_EQ(chosen->nameEdit, c.expected.nameEdit);
  EXPECT_EQ(chosen->editText, c.expected.editText);
  EXPECT_EQ(chosen->replaceText, c.expected.replaceText);
  EXPECT_EQ(chosen->iconLength, c.expected.iconLength);
}

// The names from the table become part of the test names, so each must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Panel, ChosenOptionsTest, testing::ValuesIn(kChoiceCases),
                         [](const testing::TestParamInfo<ChoiceCase> &info) { return std::string(info.param.name); });

}  // namespace
