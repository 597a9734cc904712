// What a new item is in the simulated host: the values that the plug-in
// reads as "no change needed" on a fresh clone.
#include <gtest/gtest.h>

#include "host/scene_services.h"
#include "sim/scene/scene.h"
#include "transfer/angle_conversion.h"

namespace {

// The plug-in's degree conversion reads the default rotation limit back as
// exactly half a turn, which π itself does not give.
static_assert(tarvelo::degreesOf(sim::kNewRotationLimit) == 180.0);
static_assert(tarvelo::degreesOf(-sim::kNewRotationLimit) == -180.0);
static_assert(tarvelo::degreesOf(3.141592653589793) == 180.00001525878906);
// The neighbours on both sides read back as 180 too: the value is not on
// the edge of what the single-precision steps take to 180.
static_assert(tarvelo::degreesOf(sim::kNewRotationLimit + 1e-7) == 180.0);
static_assert(tarvelo::degreesOf(sim::kNewRotationLimit - 1e-7) == 180.0);

TEST(NewItem, HasTheDefaultsThatNeedNoCommand) {
  sim::Scene scene;
  const sim::Item &item = scene.add(sim::Kind::Bone, "B", 0);
  const sim::Vec3 r{sim::kNewRotationLimit, sim::kNewRotationLimit, sim::kNewRotationLimit};
  EXPECT_EQ(item.axes[0].limits, (sim::Limits{{-1, -1, -1}, {1, 1, 1}, 0}));
  EXPECT_EQ(item.axes[1].limits, (sim::Limits{{-r[0], -r[1], -r[2]}, r, 0}));
  EXPECT_EQ(item.axes[2].limits, (sim::Limits{{0, 0, 0}, {1, 1, 1}, 0}));
  for (const sim::AxisSettings &axes : item.axes) {
    EXPECT_EQ(axes.stiffness, (sim::Vec3{1, 1, 1}));
    EXPECT_EQ(axes.controllers, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(axes.locks, 0u);
  }
  EXPECT_EQ(item.maxLookSteps, 10);
  EXPECT_EQ(item.lookAhead, 0.0);
  EXPECT_EQ(item.reliableDistance, 0.0);
  EXPECT_EQ(item.goalStrength, 1.0);
  EXPECT_EQ(item.pivotPosition, (sim::Vec3{0, 0, 0}));
  EXPECT_EQ(item.pivotRotation, (sim::Vec3{0, 0, 0}));
  EXPECT_EQ(item.boneFlags, 0u);
}

TEST(NewItem, ABoneMadeByTheHostIsInactiveWithFullTimeIkFrom1447) {
  EXPECT_EQ(sim::newBoneFlags(1446), 0u);
  EXPECT_EQ(sim::newBoneFlags(1447), unsigned{ITEM_FLAG_FULL_TIME_IK});
  EXPECT_EQ(sim::newBoneFlags(3000), unsigned{ITEM_FLAG_FULL_TIME_IK});
}

}  // namespace
