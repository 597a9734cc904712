// A source whose channels evaluate away from their keys, as IK or an
// expression would move them: the clone takes the key's value where the
// source has a key at the current time and the evaluated value elsewhere.
#include <gtest/gtest.h>

#include "run_support.h"

namespace {

TEST(RunKeyOverEvaluation, TheKeyAtTheTimeWinsOverTheEvaluatedValue) {
  run_test::Rig rig;
  sim::Item &arm = *rig.scene.find(rig.arm);
  arm.channels[1].keys = {{0.0, 0.25}};  // Y: key 0.25, evaluates to 0.75
  arm.channels[1].evaluated = 0.75;
  arm.channels[2].keys = {{1.0, 0.5}};   // Z: a key at another time only
  arm.channels[2].evaluated = 0.125;
  sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));
  ASSERT_EQ(run_test::runServer(host), 0);

  const sim::Item *clone = host.scene().findByName("Arm_R");
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->channels[1].keys, (std::vector<sim::Key>{{0.0, 0.25}}));
  EXPECT_EQ(clone->channels[2].keys, (std::vector<sim::Key>{{0.0, 0.125}}));
}

}  // namespace
