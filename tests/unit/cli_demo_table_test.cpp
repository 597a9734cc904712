// The demo's table of clones: a clone is paired with its source by its
// place in the hierarchy, and "mirrored" marks only values that are the
// source's mirror image.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/report/demo_table.h"
#include "sim/scene/degrees.h"
#include "sim/scene/world_position.h"

namespace {

struct Pair {
  sim::Scene before;
  sim::Scene after;
  std::uint64_t arm = 0;
  std::uint64_t hand = 0;
};

// Spine with Arm_L and its child Hand_L; Arm_L is selected.  `after` holds
// the clones Arm_R and Hand_R, which the test then shapes.
Pair armAndHand() {
  Pair pair;
  sim::Scene &scene = pair.before;
  const std::uint64_t spine = scene.add(sim::Kind::Bone, "Spine", 0).id;
  sim::Item &arm = scene.add(sim::Kind::Bone, "Arm_L", spine);
  arm.channels[0].value = 0.25;
  arm.channels[3].value = sim::degreesToRadians(30.0);
  arm.channels[4].value = sim::degreesToRadians(10.0);
  pair.arm = arm.id;
  pair.hand = scene.add(sim::Kind::Bone, "Hand_L", pair.arm).id;
  scene.select({pair.arm});
  pair.after = scene;
  const std::uint64_t armClone = pair.after.add(sim::Kind::Bone, "Arm_R", spine).id;
  pair.after.add(sim::Kind::Bone, "Hand_R", armClone);
  return pair;
}

std::string table(const Pair &pair) {
  std::ostringstream out;
  cli::printCloneTable(out, pair.before, pair.after);
  return out.str();
}

// The row of `label` in the block of the clone named `clone`.
std::string rowOf(const std::string &text, const std::string &clone, const std::string &label) {
  std::istringstream lines(text.substr(text.find(clone)));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("  " + label + " ", 0) == 0) return line;
  }
  return {};
}

TEST(DemoTable, MarksTheMirrorImageAndNothingElse) {
  Pair pair = armAndHand();
  sim::Item &clone = *pair.after.findByName("Arm_R");
  clone.channels[0].value = -0.25;                               // X mirrored
  clone.channels[3].value = sim::degreesToRadians(-30.0);        // heading mirrored
  clone.channels[4].value = sim::degreesToRadians(10.0);         // pitch kept
  clone.restPosition = {0.5, 0.0, 0.0};                          // not the source's image
  // The second clone is paired with the second bone of the walk.
  EXPECT_EQ(table(pair),
            "\nEach clone beside its source (\"mirrored\": the clone holds the source's values with the signs of X,\n"
            "heading and bank changed, or a limit range turned round; angles in degrees, six digits):\n"
            "\n"
            "                 Arm_L             Arm_R\n"
            "  position       0.25 0 0          -0.25 0 0         mirrored\n"
            "  rotation       30 10 0           -30 10 0          mirrored\n"
            "  rest position  0 0 0             0.5 0 0\n"
            "  rest rotation  0 0 0             0 0 0\n"
            "  H limit        -180 to 180, off  -180 to 180, off\n"
            "  axis locks     none              none\n"
            "  weight map     none              none\n"
            "  bone type      plain             plain\n"
            "\n"
            "                 Hand_L            Hand_R\n"
            "  position       0 0 0             0 0 0\n"
            "  rotation       0 0 0             0 0 0\n"
            "  rest position  0 0 0             0 0 0\n"
            "  rest rotation  0 0 0             0 0 0\n"
            "  H limit        -180 to 180, off  -180 to 180, off\n"
            "  axis locks     none              none\n"
            "  weight map     none              none\n"
            "  bone type      plain             plain\n");
}

TEST(DemoTable, ShowsLimitsTurnsARangeRoundAndNamesANewCopy) {
  Pair pair = armAndHand();
  sim::Item &source = *pair.before.find(pair.arm);
  source.axes[1].limits.min[0] = sim::degreesToRadians(-30.0);
  source.axes[1].limits.max[0] = sim::degreesToRadians(120.0);
  source.axes[1].limits.enabled = 1;
  const std::uint64_t goal = pair.before.add(sim::Kind::Object, "Goal_L", 0).id;
  source.goal = goal;
  pair.after = pair.before;
  const std::uint64_t spine = pair.before.findByName("Spine")->id;
  sim::Item &copy = pair.after.add(sim::Kind::Object, "Goal_R", 0);
  const std::uint64_t copyId = copy.id;
  sim::Item &clone = pair.after.add(sim::Kind::Bone, "Arm_R", spine);
  clone.axes[1].limits.min[0] = sim::degreesToRadians(-120.0);
  clone.axes[1].limits.max[0] = sim::degreesToRadians(30.0);
  clone.axes[1].limits.enabled = 1;
  clone.axes[0].limits.enabled = 2;  // position Y, on the clone alone
  clone.goal = copyId;
  const std::string text = table(pair);
  EXPECT_EQ(rowOf(text, "Arm_R", "H limit"), "  H limit        -30 to 120, on  -120 to 30, on     mirrored");
  EXPECT_EQ(rowOf(text, "Arm_R", "goal position"), "  goal position  0 0 0           0 0 0");
  // A limit other than the heading's is shown when either side has it on
  // or off a new item's range; only X, heading and bank can be mirrored.
  EXPECT_EQ(rowOf(text, "Arm_R", "Y limit"), "  Y limit        -1 to 1, off    -1 to 1, on");
  EXPECT_EQ(rowOf(text, "Arm_R", "P limit"), "");
  EXPECT_EQ(rowOf(text, "Arm_R", "goal"), "  goal           Goal_L          Goal_R (new copy)");
}

// A copy stands free: its position and rotation are held against the
// goal's in the world, also when the goal hangs from a turned control.
TEST(DemoTable, ACopiedGoalIsComparedInTheWorld) {
  Pair pair = armAndHand();
  sim::Item &control = pair.before.add(sim::Kind::Object, "Control", 0);
  control.channels[0].value = 0.5;
  control.channels[3].value = sim::degreesToRadians(90.0);
  sim::Item &goal = pair.before.add(sim::Kind::Object, "Goal_L", control.id);
  // On the control's X axis, which the turn lays along the world's Z: the
  // place is exact in doubles (sin 90 degrees is 1, and 0.25 cos 90 degrees
  // vanishes beside 0.5), whichever library works out the turn.
  goal.channels[0].value = 0.25;
  goal.channels[3].value = sim::degreesToRadians(-60.0);
  pair.before.find(pair.arm)->goal = goal.id;
  pair.after = pair.before;
  sim::Item &copy = pair.after.add(sim::Kind::Object, "Goal_R", 0);
  copy.channels[0].value = -0.5;
  copy.channels[2].value = -0.25;
  copy.channels[3].value = sim::degreesToRadians(-30.0);
  const std::uint64_t copyId = copy.id;
  pair.after.add(sim::Kind::Bone, "Arm_R", pair.before.findByName("Spine")->id).goal = copyId;
  const std::string text = table(pair);
  EXPECT_EQ(rowOf(text, "Arm_R", "goal position"),
            "  goal position  0.5 0 -0.25       -0.5 0 -0.25       mirrored");
  EXPECT_EQ(rowOf(text, "Arm_R", "goal rotation"),
            "  goal rotation  30 0 0            -30 0 0            mirrored");
}

// Pairing goes by place: a new bone elsewhere is no clone, and a source
// whose child has no clone gets no block for that child.
TEST(DemoTable, PairsByPlaceInTheHierarchy) {
  Pair pair = armAndHand();
  pair.after = pair.before;
  pair.after.add(sim::Kind::Bone, "Stray", pair.arm);
  pair.after.add(sim::Kind::Bone, "Arm_R", pair.before.findByName("Spine")->id);
  const std::string text = table(pair);
  EXPECT_NE(text.find("                 Arm_L             Arm_R\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Stray"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hand_L"), std::string::npos) << text;
}

TEST(DemoTable, NothingWithoutClones) {
  Pair pair = armAndHand();
  pair.after = pair.before;
  EXPECT_EQ(table(pair), "");
}

}  // namespace
