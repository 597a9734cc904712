// The axis-lock strategy a run chooses by host build: by the current tool
// up to build 1446, by "LockAxis" from 1447.
#include <gtest/gtest.h>

#include "run_support.h"

namespace {

// One build of the host and the lock lines its run must send, in order. The command log also holds
// other lines, so the test filters it down to the lock words before comparing.
struct ChoiceRow {
  unsigned build;
  std::vector<std::string> lockLines;
};

class RunAxisLockChoice : public testing::TestWithParam<ChoiceRow> {};

TEST_P(RunAxisLockChoice, FollowsTheBuild) {
  run_test::Rig rig;
  rig.scene.find(rig.arm)->axes[1].locks = 0x1;  // heading locked
  sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight(), GetParam().build));

  EXPECT_EQ(run_test::runServer(host), 0);

  // Tool choices and their lock switches from the older strategy sit beside LockAxis from the
  // newer one, so a run that mixed the two would show extra lines. A line without arguments has no
  // space, and substr then yields the whole line as its word.
  static const std::set<std::string> kLockWords = {"MoveTool", "RotateTool", "StretchTool", "EnableXH",
                                                   "EnableYP", "EnableZB",   "LockAxis"};
  std::vector<std::string> lockLines;
  for (const std::string &line : run_test::lines(host))
    if (kLockWords.count(line.substr(0, line.find(' '))) != 0) lockLines.push_back(line);
  EXPECT_EQ(lockLines, GetParam().lockLines);
}

// 1446 and 1447 are the two sides of the switch.
INSTANTIATE_TEST_SUITE_P(Builds, RunAxisLockChoice,
                         testing::Values(ChoiceRow{598, {"RotateTool", "EnableXH"}},
                                         ChoiceRow{1446, {"RotateTool", "EnableXH"}},
                                         ChoiceRow{1447, {"LockAxis 3 1"}},
                                         ChoiceRow{sim::kNewestBuild, {"LockAxis 3 1"}}));

}  // namespace
