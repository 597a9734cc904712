// "Clone 1": a copy of the current item as the host makes it.
#include <gtest/gtest.h>

#include "sim_rig.h"

namespace {

using simtest::hex8;

// The fixture gives Goal_L values that differ from a plain item's before the host is built, so a
// clone that lost one of them would fail the comparison. The host sits in an optional because it
// can be constructed only once the scene is ready.
class CloneCommand : public testing::Test {
 protected:
  CloneCommand() : rig(simtest::makeRig()) {
    sim::Item &goal = *rig.scene.find(rig.goal);
    goal.channels[0].keys = {{0.0, 0.5}, {1.0, 2.0}};
    goal.channels[3].evaluated = 0.25;  // moved by something other than its keys
    goal.pivotPosition = {0.1, 0.2, 0.3};
    // 5 is 1 + 4, so the first and third rotation axes have their limits switched on.
    goal.axes[1].limits.enabled = 5;
    goal.axes[0].locks = 2;
    goal.color = 4;
    rig.scene.add(sim::Kind::Object, "Child of Goal", rig.goal);
    rig.scene.select({rig.goal});
    host.emplace(rig.scene, sim::HostOptions{});
  }

  int send(const std::string &line) { return host->commandSink()->evaluate(host->commandSink()->data, line.c_str()); }
  sim::Scene &scene() { return host->scene(); }

  simtest::Rig rig;
  std::optional<sim::Host> host;
};

TEST_F(CloneCommand, CopiesTheItemWithoutChildrenAndSelectsOnlyTheCopy) {
  // Held by value, since it must still show the item as it stood before the command.
  const sim::Item source = *scene().find(rig.goal);
  const std::size_t count = scene().items.size();
  EXPECT_EQ(send("Clone 1"), 1);
  ASSERT_EQ(scene().items.size(), count + 1);
  const sim::Item &copy = scene().items.back();

  sim::Item expected = source;
  expected.id = copy.id;
  expected.name = "Goal_L (1)";
  // Two values are not carried over: the limit switches drop from 5 to 0 and the evaluated value
  // is cleared. Keys, pivot, locks and colour must come through equal.
  expected.axes[1].limits.enabled = 0;
  expected.channels[3].evaluated.reset();
  EXPECT_EQ(copy, expected);
  EXPECT_EQ(copy.kind, sim::Kind::Object);
  EXPECT_EQ(scene().selection, std::vector<std::uint64_t>{copy.id});
  EXPECT_EQ(scene().firstChild(copy), nullptr);
  // At the end of the object list.
  const sim::Item *last = nullptr;
  for (const sim::Item *o = scene().firstOfKind(sim::Kind::Object); o != nullptr; o = scene().nextOfKind(*o)) last = o;
  EXPECT_EQ(last, &copy);
}

TEST_F(CloneCommand, TakesTheNextFreeCopyNumber) {
  send("Clone 1");
  // The first clone left its copy selected, so Goal_L has to be selected again. With "(1)" taken,
  // the next copy becomes "(2)".
  send("SelectItem " + hex8(rig.goal));
  send("Clone 1");
  EXPECT_EQ(scene().current()->name, "Goal_L (2)");
  // A copy of a copy numbers its own name.
  send("Clone 1");
  EXPECT_EQ(scene().current()->name, "Goal_L (2) (1)");
}

TEST_F(CloneCommand, CopiesBonesAndLightsToo) {
  send("SelectItem " + hex8(rig.key));
  send("Clone 1");
  EXPECT_EQ(scene().current()->name, "Key (1)");
  EXPECT_EQ(scene().current()->lightType, 2);
  send("SelectItem " + hex8(rig.armL));
  send("Clone 1");
  EXPECT_EQ(scene().current()->name, "Arm_L (1)");
  EXPECT_EQ(scene().current()->parent, rig.spine);
  EXPECT_EQ(scene().firstChild(*scene().current()), nullptr);
}

}  // namespace
