// The IK links and switches, goal strength, controllers and stiffness,
// path alignment and axis locks of a source bone, each with the exact
// lines it sends on both sides of the builds that change them.
#include <gtest/gtest.h>

#include "run/option_word.h"
#include "transfer/axis_lock_transfer.h"
#include "transfer/ik_transfer.h"
#include "transfer_support.h"

namespace {

using transfer_test::itemId;
using Lines = std::vector<std::string>;

class IkTest : public testing::Test {
 protected:
  // Ids are kept, not references to the items, and each access looks the item up again. The option
  // word starts at 0 here and is put back to 0 in the destructor, so a test that sets an option
  // does not affect the next.
  IkTest() {
    source = transfer_test::quiet(scene.add(sim::Kind::Bone, "Source", 0)).id;
    clone = transfer_test::quiet(scene.add(sim::Kind::Bone, "Clone", 0)).id;
    null = scene.add(sim::Kind::Object, "Null", 0).id;
    tarvelo::optionWord = 0;
  }
  ~IkTest() override { tarvelo::optionWord = 0; }

  sim::Item &sourceItem() { return *scene.find(source); }

  // The lines copyIkSettings sends at a build.
  Lines ikLines(unsigned build = sim::kNewestBuild) {
    t.reset();  // one simulated host at a time
    t = std::make_unique<transfer_test::TransferHost>(scene, build);
    tarvelo::copyIkSettings(t->sink(), t->run, itemId(source), itemId(clone));
    return t->lines();
  }

  // The first line expected in the tests whose only link is the goal.
  std::string goalLine() const { return "GoalItem " + run_test::idText(null); }

  sim::Scene scene;
  std::uint64_t source = 0, clone = 0, null = 0;
  std::unique_ptr<transfer_test::TransferHost> t;
};

// All five low flag bits and a strength other than 1 are set, so the switches and the strength
// would show if they did not depend on a link. Both sides of 1447 are run because the default of
// full-time IK changes there.
TEST_F(IkTest, WithoutTargetOrGoalNoIkLineWhateverTheFlags) {
  sourceItem().flags = 0x1F;
  sourceItem().goalStrength = 0.5;
  EXPECT_EQ(ikLines(1446), Lines{});
  EXPECT_EQ(ikLines(1447), Lines{});
}

TEST_F(IkTest, TargetAndGoalLinkToTheSourcesOwnItemsWhenCopiesAreNotAsked) {
  const std::uint64_t mesh = scene.add(sim::Kind::Object, "Mesh", 0).id;
  // The mesh was added last, so it is the back item. Its points are what set it apart from the
  // null, which has none.
  scene.items.back().pointCount = 8;
  sourceItem().target = null;
  sourceItem().goal = mesh;  // a mesh object is never copied, even when asked
  // Matches what a new bone has at the newest build, so no FullTimeIK line joins the two links.
  sourceItem().flags = ITEM_FLAG_FULL_TIME_IK;
  tarvelo::optionWord = tarvelo::kOptionCopyGoals;
  EXPECT_EQ(ikLines(), (Lines{"TargetItem " + run_test::idText(null), "GoalItem " + run_test::idText(mesh)}));
}

struct FullTimeRow {
  unsigned build;
  bool fullTime;
  bool sent;
};

class IkFullTime : public IkTest, public testing::WithParamInterface<FullTimeRow> {};

// A new bone has full-time IK off below 1447 and on from there.
TEST_P(IkFullTime, IsSwitchedWhenTheSourceDiffersFromANewBone) {
  const FullTimeRow &row = GetParam();
  sourceItem().goal = null;
  // The switch is a toggle without a value, so it is expected only where this flag differs from
  // the new bone's state at that build: set at 1446, clear at 1447.
  sourceItem().flags = row.fullTime ? ITEM_FLAG_FULL_TIME_IK : 0;
  Lines expected = {goalLine()};
  if (row.sent) expected.push_back("FullTimeIK");
  EXPECT_EQ(ikLines(row.build), expected);
}

INSTANTIATE_TEST_SUITE_P(Builds, IkFullTime,
                         testing::Values(FullTimeRow{1446, true, true}, FullTimeRow{1446, false, false},
                                         FullTimeRow{1447, true, false}, FullTimeRow{1447, false, true}));

// The goal strength at time 0 and at any other time.
double strengthByTime(ItemId, double time) { return time == 0.0 ? 0.5 : 0.75; }

// The scene stands at time 2, where the replaced function gives 0.75. The expected 0.5 can only
// come from asking at time 0.
TEST_F(IkTest, GoalSwitchesAndTheStrengthAtTimeZero) {
  sourceItem().goal = null;
  sourceItem().flags = ITEM_FLAG_FULL_TIME_IK | ITEM_FLAG_MATCH_GOAL_ORIENTATION | ITEM_FLAG_KEEP_GOAL_WITHIN_REACH;
  scene.time = 2.0;
  t = std::make_unique<transfer_test::TransferHost>(scene);
  // A copy of the service with one function replaced. The run holds a pointer to it, so it has to
  // stay alive until copyIkSettings returns.
  ItemInfoService items = *t->run.itemInfo;
  items.goalStrength.atTime = strengthByTime;
  t->run.itemInfo = &items;
  tarvelo::copyIkSettings(t->sink(), t->run, itemId(source), itemId(clone));
  EXPECT_EQ(t->lines(), (Lines{goalLine(), "MatchGoalOrientation", "KeepGoalWithinReach", "GoalStrength 0.5"}));
}

// "LW Item Info 3", asked for below build 1292, takes the item alone: a
// time passed there would land in a register the host never reads.
double strengthAlone(ItemId) { return 0.25; }

// Here the untimed form of the function is set in place of the timed one, and the run's build
// number selects which of them copyIkSettings calls.
TEST_F(IkTest, BelowItemInfo5TheStrengthIsAskedWithoutATime) {
  sourceItem().goal = null;
  sourceItem().flags = ITEM_FLAG_MATCH_GOAL_ORIENTATION;
  t = std::make_unique<transfer_test::TransferHost>(scene);
  ItemInfoService items = *t->run.itemInfo;
  items.goalStrength.untimed = strengthAlone;
  t->run.itemInfo = &items;
  // Set on the run after the host was built for the newest build, so only the code that reads the
  // run's number sees 1291. The clear full-time flag matches a new bone below 1447 and sends no
  // line.
  t->run.buildNumber = 1291;
  tarvelo::copyIkSettings(t->sink(), t->run, itemId(source), itemId(clone));
  EXPECT_EQ(t->lines(), (Lines{goalLine(), "MatchGoalOrientation", "GoalStrength 0.25"}));
}

TEST_F(IkTest, AGoalStrengthOfOneSendsNothing) {
  sourceItem().goal = null;
  sourceItem().flags = ITEM_FLAG_FULL_TIME_IK;
  sourceItem().goalStrength = 1.0;
  EXPECT_EQ(ikLines(), Lines{goalLine()});
}

// All three groups get the same values, so the prefix alone tells the lines apart. Each stiffness
// follows its channel's controller, and a stiffness of 1.0 is left out, which is why the second
// axis has a controller line only.
TEST_F(IkTest, ControllersAndStiffnessOfRotationOnlyBelow1447) {
  for (sim::AxisSettings &axes : sourceItem().axes) {
    axes.controllers = {1, 3, 9};
    axes.stiffness = {0.5, 1.0, 2.25};
  }
  const Lines rotation = {"HController 1", "HStiffness 0.5", "PController 3", "BController 9", "BStiffness 2.25"};
  EXPECT_EQ(ikLines(1446), rotation);
  // From 1447 on the order is position, rotation, scale, with the rotation lines the same as below
  // it.
  Lines all = {"XController 1", "XStiffness 0.5", "YController 3", "ZController 9", "ZStiffness 2.25"};
  all.insert(all.end(), rotation.begin(), rotation.end());
  all.insert(all.end(), {"SXController 1", "SXStiffness 0.5", "SYController 3", "SZController 9", "SZStiffness 2.25"});
  EXPECT_EQ(ikLines(1447), all);
}

// The third controller is 0 and sends no line, while a negative one does.
TEST_F(IkTest, AControllerBeyondOneDigitIsWrittenWhole) {
  sourceItem().axes[1].controllers = {12, -3, 0};
  EXPECT_EQ(ikLines(), (Lines{"HController 12", "PController -3"}));
}

struct PathRow {
  const char *name;
  unsigned build;
  // Heading, pitch and bank, in that order.
  std::array<int, 3> rotationControllers;
  int maxLookSteps;
  Lines lines;
};

class IkPathAlign : public IkTest, public testing::WithParamInterface<PathRow> {};

TEST_P(IkPathAlign, FollowsTheRotationControllers) {
  const PathRow &row = GetParam();
  sourceItem().axes[1].controllers = row.rotationControllers;
  sourceItem().lookAhead = 0.25;
  sourceItem().reliableDistance = 1.5;
  sourceItem().maxLookSteps = row.maxLookSteps;
  EXPECT_EQ(ikLines(row.build), row.lines);
}

// Controllers 2 and 4 bring the path alignment lines, 1 and 3 do not. Controller 2 at build 700
// sends the look-ahead alone; controller 4 sends nothing more at 831 and the full set at 832.
// There a step count of 10 is left out, while 20 is sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, IkPathAlign,
    testing::Values(PathRow{"Bank4At831", 831, {0, 0, 4}, 20, {"BController 4"}},
                    PathRow{"Bank4At832", 832, {0, 0, 4}, 20,
                            {"BController 4", "PathAlignLookAhead 0.25", "PathAlignMaxLookSteps 20",
                             "PathAlignReliableDist 1.5"}},
                    PathRow{"TenStepsAt832", 832, {0, 4, 0}, 10,
                            {"PController 4", "PathAlignLookAhead 0.25", "PathAlignReliableDist 1.5"}},
                    PathRow{"Heading2At700", 700, {2, 0, 0}, 20, {"HController 2", "PathAlignLookAhead 0.25"}},
                    PathRow{"OtherControllers", 3000, {1, 3, 0}, 20, {"HController 1", "PController 3"}}),
    [](const auto &info) { return std::string(info.param.name); });

class AxisLocks : public IkTest {
 protected:
  // Takes the copier as a parameter, so that both ways of sending the locks can be run on the same
  // scene and compared.
  Lines lockLines(tarvelo::AxisLockCopier copier) {
    t.reset();
    t = std::make_unique<transfer_test::TransferHost>(scene);
    copier(t->sink(), *t->run.itemInfo, itemId(source), itemId(clone));
    return t->lines();
  }
  // Each argument is a bit mask for one group: 1 the first axis, 2 the second, 4 the third.
  void locks(std::uint64_t item, unsigned position, unsigned rotation, unsigned scale) {
    scene.find(item)->axes[0].locks = position;
    scene.find(item)->axes[1].locks = rotation;
    scene.find(item)->axes[2].locks = scale;
  }
};

TEST_F(AxisLocks, EqualLocksSendNothing) {
  locks(source, 1, 2, 4);
  locks(clone, 1, 2, 4);
  EXPECT_EQ(lockLines(tarvelo::copyAxisLocksByTool), Lines{});
  EXPECT_EQ(lockLines(tarvelo::copyAxisLocksByCommand), Lines{});
}

// 1 | 4 locks heading and bank. The tool form selects the group's tool once and then names the
// axes; the command form numbers the nine channels from 0, so these are 3 and 5, followed by the
// new state.
TEST_F(AxisLocks, RotationLocksByToolAndByCommand) {
  locks(source, 0, 1 | 4, 0);
  EXPECT_EQ(lockLines(tarvelo::copyAxisLocksByTool), (Lines{"RotateTool", "EnableXH", "EnableZB"}));
  EXPECT_EQ(lockLines(tarvelo::copyAxisLocksByCommand), (Lines{"LockAxis 3 1", "LockAxis 5 1"}));
}

// Scale is 1 on the source and 5 on the clone, so only the third axis differs: channel 2 * 3 + 2 =
// 8, sent with 0 because the source has it unlocked. The first axis is locked on both and is left
// out, as is the tool of the equal rotation group.
TEST_F(AxisLocks, EveryParameterWhoseLocksDifferInEitherDirection) {
  locks(source, 2, 0, 1);
  locks(clone, 0, 0, 1 | 4);
  EXPECT_EQ(lockLines(tarvelo::copyAxisLocksByTool), (Lines{"MoveTool", "EnableYP", "StretchTool", "EnableZB"}));
  EXPECT_EQ(lockLines(tarvelo::copyAxisLocksByCommand), (Lines{"LockAxis 1 1", "LockAxis 8 0"}));
}

// Bit 2 of the rotation group is pitch, channel 4. At the newest build the locks go out in the
// command form.
TEST_F(AxisLocks, AreTheLastStepOfTheIkSettings) {
  sourceItem().axes[1].controllers = {1, 0, 0};
  locks(source, 0, 2, 0);
  EXPECT_EQ(ikLines(), (Lines{"HController 1", "LockAxis 4 1"}));
}

}  // namespace
