// A whole run on both sides of build 1447: the clone ends with its
// source's switches, controllers, stiffness, limit switches and axis
// locks, whichever commands the build calls for.
#include <gtest/gtest.h>

#include "host/scene_services.h"
#include "run_support.h"

namespace {

class RunCloneSettings : public testing::TestWithParam<unsigned> {};

TEST_P(RunCloneSettings, TheCloneEndsWithItsSourcesSettings) {
  run_test::Rig rig;
  const std::uint64_t goal = rig.scene.add(sim::Kind::Object, "Goal", 0).id;
  sim::Item &arm = *rig.scene.find(rig.arm);
  arm.goal = goal;
  arm.flags = ITEM_FLAG_ACTIVE | ITEM_FLAG_UNAFFECTED_BY_IK | ITEM_FLAG_MATCH_GOAL_ORIENTATION |
              ITEM_FLAG_KEEP_GOAL_WITHIN_REACH;  // full-time IK off
  arm.goalStrength = 0.5;
  for (sim::AxisSettings &axes : arm.axes) {
    axes.controllers = {1, 0, 3};
    axes.stiffness = {0.5, 1.0, 0.25};
    axes.locks = 0x5;
    axes.limits.enabled = 0x2;
  }
  sim::Host host(rig.scene, run_test::hostOptions(run_test::Choices{}, GetParam()));

  EXPECT_EQ(run_test::runServer(host), 0);

  const sim::Scene &after = host.scene();
  const sim::Item &clone = after.items[after.items.size() - 2];  // the arm's clone, then the hand's
  ASSERT_EQ(clone.name, "Arm_L");
  ASSERT_NE(clone.id, rig.arm);
  EXPECT_EQ(clone.flags, arm.flags);
  EXPECT_EQ(clone.goal, arm.goal);
  EXPECT_EQ(clone.goalStrength, 0.5);
  // Builds below 1447 carry only the rotation's controllers and stiffness;
  // every build carries every lock and limit switch.
  const bool allAxes = GetParam() >= 1447;
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE("parameter " + std::to_string(p));
    const bool carried = allAxes || p == 1;
    const sim::AxisSettings fresh = sim::newAxisSettings(static_cast<sim::Parameter>(p));
    EXPECT_EQ(clone.axes[p].controllers, carried ? arm.axes[p].controllers : fresh.controllers);
    EXPECT_EQ(clone.axes[p].stiffness, carried ? arm.axes[p].stiffness : fresh.stiffness);
    EXPECT_EQ(clone.axes[p].locks, arm.axes[p].locks);
    EXPECT_EQ(clone.axes[p].limits.enabled, carried ? arm.axes[p].limits.enabled : 0u);
  }
  for (const sim::CommandRecord &record : host.commands()) EXPECT_TRUE(record.accepted) << record.line << record.error;
}

INSTANTIATE_TEST_SUITE_P(Builds, RunCloneSettings, testing::Values(1446u, 1447u));

}  // namespace
