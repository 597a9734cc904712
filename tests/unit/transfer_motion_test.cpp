// The motion of a source carried to its clone: keys (mirrored in X
// Mirror), the active and unaffected-by-IK switches, the pivot and the
// limits, each with the exact lines it sends.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "transfer/limit_transfer.h"
#include "transfer/motion_transfer.h"
#include "transfer/pivot_transfer.h"
#include "transfer_support.h"

namespace {

using transfer_test::itemId;
using Lines = std::vector<std::string>;

constexpr double kPi = std::numbers::pi;

class MotionTest : public testing::Test {
 protected:
  // The order matters: start and sourceItem take item 0 as the source and item 1 as the clone.
  static sim::Scene twoBones() {
    sim::Scene s;
    transfer_test::quiet(s.add(sim::Kind::Bone, "Source", 0));
    transfer_test::quiet(s.add(sim::Kind::Bone, "Clone", 0));
    return s;
  }

  // Makes a new host from the scene as it stands, so a test changes the scene first and calls this
  // afterwards. It also fills in the two ids, which are 0 until then.
  void start(unsigned build = sim::kNewestBuild) {
    t.reset();  // one simulated host at a time
    t = std::make_unique<transfer_test::TransferHost>(scene, build);
    source = scene.items[0].id;
    clone = scene.items[1].id;
  }

  sim::Item &sourceItem() { return scene.items[0]; }
  // Looks in the host's scene, where the copy has done its work, while sourceItem gives the
  // fixture's scene that hosts are started from.
  sim::Item &after(std::uint64_t id) { return *t->scene().find(id); }

  // Starts a new host on each call, so one test can change the source between calls and compare
  // modes or builds without lines left from the call before.
  Lines limitLines(std::int32_t mode, unsigned build = sim::kNewestBuild) {
    start(build);
    tarvelo::copyLimits(t->sink(), *t->run.itemInfo, itemId(source), mode, t->run.buildNumber);
    return t->lines();
  }

  Lines pivotLines(std::int32_t mode) {
    start();
    tarvelo::copyPivot(t->sink(), *t->run.itemInfo, itemId(source), mode, 0.0);
    return t->lines();
  }

  sim::Scene scene = twoBones();
  std::unique_ptr<transfer_test::TransferHost> t;
  std::uint64_t source = 0, clone = 0;
};

// The keys of an item's nine channels at one time, in channel order.
std::vector<double> keysAt(const sim::Item &item, double time) {
  // A channel without a key at exactly this time adds nothing, so a result shorter than nine means
  // that a key is missing.
  std::vector<double> values;
  for (const sim::Channel &channel : item.channels)
    for (const sim::Key &key : channel.keys)
      if (key.time == time) values.push_back(key.value);
  return values;
}

TEST_F(MotionTest, MirrorKeysNegatePositionXHeadingAndBankButKeepZerosPositive) {
  const double values[9] = {0.2, 0.1, 0.0, 0.3, 0.1, 0.0, 1.0, 2.0, 0.5};
  for (int i = 0; i < 9; ++i) sourceItem().channels[i].value = values[i];
  // A time other than 0 shows that the keys are written at the scene's current time.
  scene.time = 1.5;
  start();

  tarvelo::copyMotion(t->sink(), t->run, itemId(source), itemId(clone));

  const std::vector<double> keys = keysAt(after(clone), 1.5);
  EXPECT_EQ(keys, (std::vector<double>{-0.2, 0.1, 0.0, -0.3, 0.1, 0.0, 1.0, 2.0, 0.5}));
  // Stops the test before the indexing below if keys are missing. The sign checks are needed
  // because -0.0 == 0.0, so the comparison above would accept a negated zero bank.
  ASSERT_EQ(keys.size(), 9u);
  EXPECT_FALSE(std::signbit(keys[2]));
  EXPECT_FALSE(std::signbit(keys[5]));
  // The keys go in through the channel functions, so no command line is expected for them.
  EXPECT_EQ(t->lines(), Lines{});
}

TEST_F(MotionTest, StdCloneKeysAreTheSourcesValuesAndAKeyAtTheTimeIsReplaced) {
  const double values[9] = {0.2, 0.1, 0.0, 0.3, 0.1, 0.0, 1.0, 2.0, 0.5};
  for (int i = 0; i < 9; ++i) sourceItem().channels[i].value = values[i];
  // A key already at the time of the copy. It has to end as 0.3 with the channel still holding one
  // key, not two.
  scene.items[1].channels[3].keys = {{0.0, 4.0}};
  start();
  t->run.cloneMode = tarvelo::kModeClone;

  tarvelo::copyMotion(t->sink(), t->run, itemId(source), itemId(clone));

  EXPECT_EQ(keysAt(after(clone), 0.0), (std::vector<double>(values, values + 9)));
  EXPECT_EQ(after(clone).channels[3].keys.size(), 1u);
}

struct FlagsRow {
  unsigned flags;
  Lines lines;
};

class MotionFlags : public MotionTest, public testing::WithParamInterface<FlagsRow> {};

TEST_P(MotionFlags, SendOnlyTheSwitchesThatAreSet) {
  sourceItem().flags = GetParam().flags;
  start();
  tarvelo::copyMotion(t->sink(), t->run, itemId(source), itemId(clone));
  EXPECT_EQ(t->lines(), GetParam().lines);
}

// 0x1F sets three more bits, which bring no line here: only 0x01 and 0x02 belong to the motion.
INSTANTIATE_TEST_SUITE_P(Flags, MotionFlags,
                         testing::Values(FlagsRow{0x00, {}}, FlagsRow{0x01, {"ItemActive 1"}},
                                         FlagsRow{0x02, {"UnaffectedByIK"}},
                                         FlagsRow{0x1F, {"ItemActive 1", "UnaffectedByIK"}}));

// Fixes the order of the steps: switches, then pivot, then limits. The pivot's X is negated
// because the run is in X Mirror without the test setting it, and the limit sends its switch alone
// because its range is the default.
TEST_F(MotionTest, MotionEndsWithThePivotAndTheLimits) {
  sourceItem().flags = 0x01;
  sourceItem().pivotPosition = {0.25, 0.0, 0.0};
  sourceItem().axes[1].limits.enabled = 0x2;
  start();
  tarvelo::copyMotion(t->sink(), t->run, itemId(source), itemId(clone));
  EXPECT_EQ(t->lines(), (Lines{"ItemActive 1", "PivotPosition -0.25 0 0", "LimitP"}));
}

// A zero of either sign counts as zero. The test comes before the mirroring, which would otherwise
// turn these into signed zeros worth a line.
TEST_F(MotionTest, AnAllZeroPivotSendsNothing) {
  sourceItem().pivotPosition = {0.0, -0.0, 0.0};
  sourceItem().pivotRotation = {-0.0, 0.0, 0.0};
  EXPECT_EQ(pivotLines(tarvelo::kModeMirror), Lines{});
}

// Unlike the motion keys, a mirrored pivot is negated without sparing zeros: X 0 goes out as -0,
// and so does the bank beside a heading of 90 degrees. The clone mode lines show the same values
// unnegated.
TEST_F(MotionTest, AMirroredPivotSendsNegativeZeros) {
  sourceItem().pivotPosition = {0.0, 0.5, 0.0};
  sourceItem().pivotRotation = {kPi / 2, 0.0, 0.0};
  EXPECT_EQ(pivotLines(tarvelo::kModeMirror),
            (Lines{"PivotPosition -0 0.5 0", "PivotRotation -90.000008 0 -0"}));
  EXPECT_EQ(pivotLines(tarvelo::kModeClone), (Lines{"PivotPosition 0 0.5 0", "PivotRotation 90.000008 0 0"}));
}

// Negating a range turns its ends around, so the new minimum is the old maximum negated: -90 to 45
// becomes -45 to 90. The limit is enabled on the source, so its switch is sent once and stays on.
TEST_F(MotionTest, AMirroredHeadingLimitIsNegatedAndSwappedWhileSwitchedOn) {
  sourceItem().axes[1].limits.min[0] = -kPi / 2;
  sourceItem().axes[1].limits.max[0] = kPi / 4;
  sourceItem().axes[1].limits.enabled = 0x1;
  EXPECT_EQ(limitLines(tarvelo::kModeMirror), (Lines{"LimitH", "HLimits -45.000004 90.000008"}));
  EXPECT_EQ(limitLines(tarvelo::kModeClone), (Lines{"LimitH", "HLimits -90.000008 45.000004"}));
}

// An exact pi converts to 180.00002 and not to the 180 of a default limit, so the range is sent.
// The switch is a toggle: the first LimitP turns the limit on for the range, the second turns it
// off because the source has it disabled.
TEST_F(MotionTest, ALimitOfExactlyPiDiffersFromTheDefaultAndIsSwitchedOffAgain) {
  sourceItem().axes[1].limits.min[1] = -kPi;
  sourceItem().axes[1].limits.max[1] = kPi;
  EXPECT_EQ(limitLines(tarvelo::kModeClone), (Lines{"LimitP", "PLimits -180.00002 180.00002", "LimitP"}));
}

// 0x5 is heading and bank of the rotation group, 0x2 the second scale axis. With default ranges
// the switches go out without any limits line.
TEST_F(MotionTest, ADefaultRangeSendsTheSwitchOnlyWhenEnabled) {
  EXPECT_EQ(limitLines(tarvelo::kModeMirror), Lines{});
  sourceItem().axes[1].limits.enabled = 0x5;
  sourceItem().axes[2].limits.enabled = 0x2;
  EXPECT_EQ(limitLines(tarvelo::kModeMirror), (Lines{"LimitH", "LimitB", "LimitSY"}));
}

// X, -0.5 to 2, mirrors to -2 to 0.5 and stays on; scale is not mirrored. The bank's changed
// maximum becomes the minimum, -90.000008, and its default minimum becomes the maximum, 180. Below
// 1447 only the rotation group is sent.
TEST_F(MotionTest, PositionAndScaleLimitsFromBuild1447) {
  sourceItem().axes[0].limits.min[0] = -0.5;
  sourceItem().axes[0].limits.max[0] = 2.0;
  sourceItem().axes[0].limits.enabled = 0x1;
  sourceItem().axes[2].limits.max[2] = 3.0;
  sourceItem().axes[1].limits.max[2] = kPi / 2;  // bank
  const Lines rotationOnly = {"LimitB", "BLimits -90.000008 180", "LimitB"};
  EXPECT_EQ(limitLines(tarvelo::kModeMirror, 1446), rotationOnly);
  EXPECT_EQ(limitLines(tarvelo::kModeMirror, 1447),
            (Lines{"LimitX", "XLimits -2 0.5", "LimitB", "BLimits -90.000008 180", "LimitB", "LimitSZ",
                   "SZLimits 0 3", "LimitSZ"}));
}

}  // namespace
