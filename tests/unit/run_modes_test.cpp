// The Layout modes a run suspends, dynamic update and parent in place:
// switched off before the root clone is made and back on after the walk,
// also when the root clone is not found.
#include <gtest/gtest.h>

#include "run_support.h"

namespace {

using run_test::Rig;

struct ModeCase {
  const char *name;
  int dynamicUpdate;
  bool parentInPlace;
  const char *armName;               // a line break keeps the root clone from being made
  std::vector<std::string> before;   // lines before the root creation
  std::vector<std::string> after;    // lines after the creation lines
};

class RunModes : public testing::TestWithParam<ModeCase> {};

TEST_P(RunModes, AreSuspendedAndRestored) {
  const ModeCase &c = GetParam();
  Rig rig;
  rig.scene.dynamicUpdate = c.dynamicUpdate;
  rig.scene.parentInPlace = c.parentInPlace;
  rig.scene.find(rig.arm)->name = c.armName;
  sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));

  EXPECT_EQ(run_test::runServer(host), 0);

  std::vector<std::string> expected = c.before;
  expected.push_back(run_test::selectLine(rig.spine));
  const sim::Item *armR = host.scene().findByName("Arm_R");
  if (armR != nullptr) {
    expected.insert(expected.end(), {"AddChildBone Arm_R", run_test::selectLine(armR->id), "AddChildBone Hand_R"});
  }
  expected.insert(expected.end(), c.after.begin(), c.after.end());
  EXPECT_EQ(run_test::sequenceLines(host), expected);
  EXPECT_EQ(host.scene().parentInPlace, c.parentInPlace);
  EXPECT_EQ(host.scene().dynamicUpdate, c.dynamicUpdate);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RunModes,
    testing::Values(ModeCase{"BothOff", 0, false, "Arm_L", {}, {"RefreshNow"}},
                    ModeCase{"DynamicUpdateTwo", 2, false, "Arm_L", {"DynamicUpdate 0"}, {"DynamicUpdate 2", "RefreshNow"}},
                    ModeCase{"ParentInPlace", 0, true, "Arm_L", {"ParentInPlace"}, {"ParentInPlace", "RefreshNow"}},
                    ModeCase{"Both", 9, true, "Arm_L", {"DynamicUpdate 0", "ParentInPlace"},
                             {"ParentInPlace", "DynamicUpdate 9", "RefreshNow"}},
                    ModeCase{"OutsideTheDigits", 12, false, "Arm_L", {"DynamicUpdate 0"},
                             {"DynamicUpdate 12", "RefreshNow"}},
                    ModeCase{"RootNotFound", 3, true, "Arm\n_L", {"DynamicUpdate 0", "ParentInPlace"},
                             {"ParentInPlace", "DynamicUpdate 3"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RunModes, RootNotFoundShowsErrAndMakesNoClone) {
  Rig rig;
  rig.scene.find(rig.arm)->name = "Arm\r_L";
  sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));

  EXPECT_EQ(run_test::runServer(host), 0);

  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].type, sim::Message::Type::Error);
  EXPECT_EQ(host.messages()[0].text, "err");
  EXPECT_EQ(run_test::sequenceLines(host), (std::vector<std::string>{run_test::selectLine(rig.spine)}));
  EXPECT_EQ(run_test::childNames(host.scene(), rig.spine), (std::vector<std::string>{"Arm\r_L"}));
}

}  // namespace
