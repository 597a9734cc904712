// World positions through the parent chain: heading about Y, pitch about
// X, bank about Z, applied bank first, and the parents' scale; the world
// axes through the rotations alone, and the angles they give back.
#include <gtest/gtest.h>

#include "host/scene_services.h"
#include "sim/services/handles.h"
#include "sim/scene/world_position.h"
#include "sim_rig.h"

namespace {

constexpr double kQuarter = 1.5707963267948966;  // 90 degrees

struct Frame {
  sim::Vec3 position;
  sim::Vec3 rotation;
  sim::Vec3 scale;
};

struct Chain {
  std::vector<Frame> frames;  // top parent first; the last is the item
  sim::Vec3 world;
};

void PrintTo(const Chain &c, std::ostream *os) {
  *os << c.frames.size() << " levels to (" << c.world[0] << ", " << c.world[1] << ", " << c.world[2] << ")";
}

class WorldPosition : public testing::TestWithParam<Chain> {};

TEST_P(WorldPosition, ComposesTheParentFrames) {
  sim::Scene scene;
  std::uint64_t parent = 0;
  for (const Frame &frame : GetParam().frames) {
    sim::Item &item = scene.add(sim::Kind::Object, "n", parent);
    for (int i = 0; i < 3; ++i) {
      item.channels[i].value = frame.position[i];
      item.channels[3 + i].value = frame.rotation[i];
      item.channels[6 + i].value = frame.scale[i];
    }
    parent = item.id;
  }
  sim::Vec3 world = sim::worldPosition(scene, scene.items.back(), 0.0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(world[i], GetParam().world[i], 1e-12) << "axis " << i;
}

const sim::Vec3 kNone{0, 0, 0};
const sim::Vec3 kUnit{1, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Chains, WorldPosition,
    testing::Values(
        // Its own rotation and scale do not move an item's origin.
        Chain{{{{1, 2, 3}, {kQuarter, kQuarter, 0}, {2, 2, 2}}}, {1, 2, 3}},
        // Heading turns +Z towards +X.
        Chain{{{{1, 2, 3}, {kQuarter, 0, 0}, kUnit}, {{0, 0, 1}, kNone, kUnit}}, {2, 2, 3}},
        // Pitch tips +Z down.
        Chain{{{kNone, {0, kQuarter, 0}, kUnit}, {{0, 0, 1}, kNone, kUnit}}, {0, -1, 0}},
        // Bank turns +X towards +Y.
        Chain{{{kNone, {0, 0, kQuarter}, kUnit}, {{1, 0, 0}, kNone, kUnit}}, {0, 1, 0}},
        // Pitch applies before heading: +Y goes to +Z, then to +X.
        Chain{{{kNone, {kQuarter, kQuarter, 0}, kUnit}, {{0, 1, 0}, kNone, kUnit}}, {1, 0, 0}},
        // Bank applies before pitch: +X goes to +Y, then to +Z.
        Chain{{{kNone, {0, kQuarter, kQuarter}, kUnit}, {{1, 0, 0}, kNone, kUnit}}, {0, 0, 1}},
        // The parent's scale applies in the parent's axes, before its rotation.
        Chain{{{kNone, {kQuarter, 0, 0}, {2, 3, 4}}, {{1, 1, 1}, kNone, kUnit}}, {4, 3, -2}},
        // Three levels.
        Chain{{{{10, 0, 0}, kNone, {2, 2, 2}}, {{1, 0, 0}, {kQuarter, 0, 0}, kUnit}, {{0, 0, 1}, kNone, kUnit}},
              {14, 0, 0}}));

TEST(WorldPositionService, ItemParamGivesItAtTheTime) {
  simtest::Rig rig = simtest::makeRig();
  sim::Item &spine = *rig.scene.find(rig.spine);
  spine.channels[1].keys = {{0.0, 0.0}, {1.0, 2.0}};
  rig.scene.find(rig.armL)->channels[2].value = 1.0;
  rig.scene.find(rig.rig)->channels[0].value = 5.0;
  sim::Host host(rig.scene, {});
  auto *items = simtest::service<ItemInfoService>(host, SERVICE_ITEM_INFO_5);
  double out[3];
  items->itemParam(sim::toItemId(rig.armL), ITEM_PARAM_WORLD_POSITION, 0.5, out);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{5.0, 1.0, 1.0}));
}

// The world axes: the item's own rotation, then each parent's, without
// scale or pivot rotation, so that they stay unit vectors.
TEST(WorldAxes, TurnThroughEveryParentsRotationAlone) {
  sim::Scene scene;
  sim::Item &parent = scene.add(sim::Kind::Object, "parent", 0);
  parent.channels[3].value = kQuarter;  // heading 90: +Z to +X, +X to -Z
  parent.channels[6].value = 3.0;
  parent.channels[7].value = 0.5;
  sim::Item &item = scene.add(sim::Kind::Object, "item", parent.id);
  item.channels[5].keys = {{0.0, 0.0}, {2.0, 2 * kQuarter}};  // bank 90 at time 1: +X to +Y
  item.pivotRotation = {kQuarter, kQuarter, kQuarter};
  item.channels[8].value = 7.0;
  sim::Host host(scene, {});
  auto *items = simtest::service<ItemInfoService>(host, SERVICE_ITEM_INFO_5);
  const std::pair<int, sim::Vec3> expected[] = {
      {ITEM_PARAM_WORLD_RIGHT, {0, 1, 0}}, {ITEM_PARAM_WORLD_UP, {0, 0, 1}}, {ITEM_PARAM_WORLD_FORWARD, {1, 0, 0}}};
  for (const auto &[code, axis] : expected) {
    double out[3];
    items->itemParam(sim::toItemId(item.id), code, 1.0, out);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], axis[i], 1e-15) << "code " << code << " component " << i;
  }
}

struct AnglesRow {
  const char *name;
  sim::Vec3 rotation;  // heading, pitch, bank
  sim::Vec3 angles;    // what the axes give back
};

class AnglesOfAxes : public testing::TestWithParam<AnglesRow> {};

TEST_P(AnglesOfAxes, GiveTheRotationBack) {
  sim::Scene scene;
  sim::Item &item = scene.add(sim::Kind::Object, "item", 0);
  for (int i = 0; i < 3; ++i) item.channels[3 + i].value = GetParam().rotation[i];
  const sim::Vec3 angles = sim::anglesOfAxes(sim::worldAxes(scene, item, 0.0));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(angles[i], GetParam().angles[i], 1e-12) << "angle " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, AnglesOfAxes,
    testing::Values(AnglesRow{"Each", {0.3, -0.4, 0.5}, {0.3, -0.4, 0.5}},
                    // Past 90 degrees of pitch the other triple of the rotation.
                    AnglesRow{"PitchPast90", {0.3, 2.0, 0.5}, {0.3 - 2 * kQuarter, 2 * kQuarter - 2.0, 0.5 - 2 * kQuarter}},
                    // Upright: the bank is 0 and the heading takes the turn.
                    AnglesRow{"Upright", {0.3, kQuarter, 0.5}, {-0.2, kQuarter, 0.0}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
