/*
 * Builds one scene for timing: a mesh with left and right weight maps, a goal object, then a root
 * bone with a tree of bones below it. The mesh and the goal come first, because every bone stores
 * the mesh's identifier and some store the goal's. addFourWayTree decides the shape and calls back
 * for each bone; the callback numbers bones in order of creation, and that number alone makes
 * their values differ.
 */
#include "dressed_tree.h"

#include <cstdint>
#include <string>

#include "four_way_tree.h"
#include "sim/scene/degrees.h"

namespace bench_support {

namespace {

constexpr int kWeightMapPairs = 8;
constexpr int kGoalEvery = 16;

double radians(double degrees) { return sim::degreesToRadians(degrees); }

// A bone with a value off the default in every property that the run
// copies; `serial` varies the values a little from bone to bone.
void dressBone(sim::Item &bone, int serial, std::uint64_t mesh, std::uint64_t goal) {
  // Runs from 0 to 0.096 and starts over after 97 bones: serial 100 gives 0.003, so its first
  // channel holds 0.103.
  const double step = 0.001 * (serial % 97);
  bone.channels[0] = {0.1 + step, {{0.0, 0.1 + step}, {1.0, 0.2}}};  // keyed at the run's time
  bone.channels[1].value = 0.05;
  bone.channels[2].value = 0.3;
  bone.channels[3].value = radians(20.0 + serial % 40);
  bone.channels[4].value = radians(-10.0);
  bone.channels[5] = {radians(5.0), {{0.0, radians(5.0)}}};
  bone.channels[6].value = 1.25;
  bone.flags = 0x01 | 0x02 | 0x08 | 0x10;
  bone.target = mesh;
  // Serials 0, 16, 32 and so on get the goal, so the root has it too. As 16 is a multiple of
  // kWeightMapPairs, these bones all name Skin0_L.
  bone.goal = serial % kGoalEvery == 0 ? goal : 0;
  bone.goalStrength = 0.75;
  bone.pivotPosition = {0.01, 0.0, 0.02};
  bone.pivotRotation = {radians(10.0), 0.0, radians(-5.0)};
  sim::AxisSettings &position = bone.axes[static_cast<std::size_t>(sim::Parameter::Position)];
  sim::AxisSettings &rotation = bone.axes[static_cast<std::size_t>(sim::Parameter::Rotation)];
  sim::AxisSettings &scale = bone.axes[static_cast<std::size_t>(sim::Parameter::Scale)];
  position.limits = {{-0.5, -1.0, -1.0}, {0.75, 1.0, 1.0}, 0x1};
  rotation.limits = {{radians(-45.0), radians(-30.0), radians(-180.0)}, {radians(90.0), radians(30.0), radians(180.0)}, 0x5};
  scale.limits.enabled = 0x2;
  rotation.controllers = {1, 0, 2};
  position.controllers = {0, 3, 0};
  rotation.stiffness = {0.5, 1.0, 0.25};
  scale.stiffness = {1.0, 0.8, 1.0};
  position.locks = 0x2;
  rotation.locks = 0x5;
  bone.lookAhead = 0.2;
  bone.maxLookSteps = 20;
  bone.reliableDistance = 0.05;
  bone.locked = true;
  bone.visibility = 0;
  bone.color = 1 + serial % 7;
  bone.boneFlags = 0x2 | 0x4 | 0x8 | 0x20 | 0x80 | 0x200;
  bone.restPosition = {0.1 + step, 0.0, 0.3};
  bone.restRotation = {radians(15.0), radians(5.0), radians(-10.0)};
  bone.restLength = 0.3;
  bone.strength = 1.5;
  bone.twist = 12.0;
  bone.rangeMin = 0.1;
  bone.rangeMax = 0.9;
  // Must match a name that dressedTree gives the mesh from the same constant: serial 13 gives
  // Skin5_L, whose other side is Skin5_R.
  bone.weightMap = "Skin" + std::to_string(serial % kWeightMapPairs) + "_L";
  bone.jointComp = {0.5, 0.25};
  bone.muscleFlex = {0.3, 0.6};
  bone.boneType = 1;
}

}  // namespace

sim::Scene dressedTree(int count) {
  sim::Scene scene;
  sim::Item &body = scene.add(sim::Kind::Object, "Body", 0);
  body.pointCount = 5000;
  for (int i = 0; i < kWeightMapPairs; ++i) {
    body.weightMaps.push_back("Skin" + std::to_string(i) + "_L");
    body.weightMaps.push_back("Skin" + std::to_string(i) + "_R");
  }
  // Keep the identifier, not the reference: later adds can move the stored items.
  const std::uint64_t mesh = body.id;
  sim::Item &goal = scene.add(sim::Kind::Object, "Goal_L", 0);
  goal.channels[0].value = 0.6;
  goal.channels[3].value = radians(30.0);
  const std::uint64_t goalId = goal.id;

  int serial = 0;
  auto addBone = [&](const std::string &name, std::uint64_t parent) {
    sim::Item &bone = scene.add(sim::Kind::Bone, name + "_L", parent);
    bone.object = mesh;
    // The root takes serial 0 and Node0 serial 1, so a count of 1000 makes 1001 bones.
    dressBone(bone, serial++, mesh, goalId);
    return bone.id;
  };
  const std::uint64_t root = addBone("Root", mesh);
  bench_support::addFourWayTree(count, root, addBone);
  scene.dynamicUpdate = 0;
  scene.select({root});
  return scene;
}

}  // namespace bench_support
