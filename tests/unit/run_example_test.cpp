// Whole runs through the simulated host: the command log of a mirror of an
// arm branch, with and without the Layout modes the run suspends.
#include <gtest/gtest.h>

#include "run_support.h"

namespace {

using run_test::Rig;

TEST(RunExample, MirrorsArmBranchUnderSpine) {
  Rig rig;
  rig.scene.dynamicUpdate = 1;
  sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));

  EXPECT_EQ(run_test::runServer(host), 0);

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
  for (const sim::CommandRecord &record : host.commands()) {
    if (run_test::isSequenceLine(record.line)) {
      EXPECT_TRUE(record.accepted) << record.line << record.error;
    }
  }
}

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
  EXPECT_FALSE(host.scene().ikEnabled);
  EXPECT_TRUE(host.scene().parentInPlace);
  EXPECT_EQ(host.scene().dynamicUpdate, 2);
}

}  // namespace
