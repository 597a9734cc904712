// Whole runs through the simulated host: the command log of a mirror of an
// arm branch, with and without the Layout modes the run suspends.
#include <gtest/gtest.h>

#include <numbers>

#include "run_support.h"

namespace {

using run_test::Rig;

// Each bone is made by selecting its new parent and then sending AddChildBone, so the clone of the
// arm is selected before the hand's clone is added. sequenceLines leaves out the lines for a
// bone's own settings, which the next test compares in full.
TEST(RunExample, MirrorsArmBranchUnderSpine) {
  Rig rig;
  rig.scene.dynamicUpdate = 1;
  sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));

  EXPECT_EQ(run_test::runServer(host), 0);

  // The clones get their ids during the run, so they are looked up afterwards, before the expected
  // selection lines can be written.
  const sim::Item *armR = host.scene().findByName("Arm_R");
  const sim::Item *handR = host.scene().findByName("Hand_R");
  ASSERT_NE(armR, nullptr);
  ASSERT_NE(handR, nullptr);
  EXPECT_EQ(run_test::sequenceLines(host), (std::vector<std::string>{
                                       "DynamicUpdate 0",
                                       run_test::selectLine(rig.spine),
                                       "AddChildBone Arm_R",
                                       run_test::selectLine(armR->id),
                                       "AddChildBone Hand_R",
                                       "DynamicUpdate 1",
                                       "RefreshNow",
                                   }));
  EXPECT_EQ(armR->parent, rig.spine);
  EXPECT_EQ(handR->parent, armR->id);
  EXPECT_TRUE(host.messages().empty());
  for (const sim::CommandRecord &record : host.commands()) EXPECT_TRUE(record.accepted) << record.line << record.error;
}

// The same run with Arm_L moved, turned and limited: its clone carries the
// mirrored values as keys and the mirrored limit, between its creation and
// the next bone's.
TEST(RunExample, TheArmCloneCarriesItsSourcesMotion) {
  Rig rig;
  rig.scene.dynamicUpdate = 1;
  sim::Item &arm = *rig.scene.find(rig.arm);
  // Position, rotation and scale, three channels each. The mirror negates X and heading, so 0.2
  // becomes -0.2 and 0.3 becomes -0.3, while the other seven values stay as they are.
  const double values[9] = {0.2, 0.1, 0.0, 0.3, 0.1, 0.0, 1.0, 1.0, 1.0};
  for (int i = 0; i < 9; ++i) arm.channels[i].value = values[i];
  // Negating heading also swaps the ends of its range: -90 to 45 degrees on the source becomes -45
  // to 90 on the clone. The line expected below has its numbers just outside those round values,
  // and the comparison is of exact text.
  arm.axes[1].limits.min[0] = -std::numbers::pi / 2;
  arm.axes[1].limits.max[0] = std::numbers::pi / 4;
  // Only the heading limit is on, so LimitH and HLimits are the only limit lines expected.
  arm.axes[1].limits.enabled = 0x1;
  sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));

  EXPECT_EQ(run_test::runServer(host), 0);

  const sim::Item *armR = host.scene().findByName("Arm_R");
  ASSERT_NE(armR, nullptr);
  // This is the full log. The settings of the arm's clone come before its selection as parent of
  // the next bone, and the untouched hand still gets its active, rest length and strength lines.
  EXPECT_EQ(run_test::lines(host), (std::vector<std::string>{
                                       "DynamicUpdate 0",
                                       run_test::selectLine(rig.spine),
                                       "AddChildBone Arm_R",
                                       "ItemActive 1",
                                       "LimitH",
                                       "HLimits -45.000004 90.000008",
                                       "BoneRestLength 1",
                                       "BoneStrength 1",
                                       run_test::selectLine(armR->id),
                                       "AddChildBone Hand_R",
                                       "ItemActive 1",
                                       "BoneRestLength 1",
                                       "BoneStrength 1",
                                       "DynamicUpdate 1",
                                       "RefreshNow",
                                   }));
  for (const sim::CommandRecord &record : host.commands()) EXPECT_TRUE(record.accepted) << record.line << record.error;
  // Each of the nine channels must end with exactly one key, at time 0, including those whose
  // value the mirror leaves unchanged.
  const double mirrored[9] = {-0.2, 0.1, 0.0, -0.3, 0.1, 0.0, 1.0, 1.0, 1.0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(armR->channels[i].keys, (std::vector<sim::Key>{{0.0, mirrored[i]}})) << i;
}

// ParentInPlace carries no value and is sent twice, once to switch the mode off and once to switch
// it back on. The modes are restored in the reverse of the order in which they were suspended, and
// dynamic update returns to its earlier value 2, not merely to on.
TEST(RunExample, SwitchesIkOffAndRestoresTheOtherModes) {
  Rig rig;
  rig.scene.dynamicUpdate = 2;
  rig.scene.parentInPlace = true;
  rig.scene.ikEnabled = true;
  sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));

  EXPECT_EQ(run_test::runServer(host), 0);

  const sim::Item *armR = host.scene().findByName("Arm_R");
  ASSERT_NE(armR, nullptr);
  EXPECT_EQ(run_test::sequenceLines(host), (std::vector<std::string>{
                                       "EnableIK",
                                       "DynamicUpdate 0",
                                       "ParentInPlace",
                                       run_test::selectLine(rig.spine),
                                       "AddChildBone Arm_R",
                                       run_test::selectLine(armR->id),
                                       "AddChildBone Hand_R",
                                       "ParentInPlace",
                                       "DynamicUpdate 2",
                                       "RefreshNow",
                                   }));
  // IK is the exception: it is switched off with consent and stays off after the run.
  EXPECT_FALSE(host.scene().ikEnabled);
  EXPECT_TRUE(host.scene().parentInPlace);
  EXPECT_EQ(host.scene().dynamicUpdate, 2);
}

}  // namespace
