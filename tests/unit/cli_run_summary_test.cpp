// The run summary: the plug-in run in the simulated host on branches that
// it clones whole and in part, and the summary told from the scene before
// and after and the command lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/report/run_summary.h"
#include "run_support.h"

namespace {

using run_test::Rig;

// The printed summary of one run of the plug-in on `scene`.
std::string summaryOf(const sim::Scene &scene, const run_test::Choices &choices = run_test::mirrorLeftToRight()) {
  sim::Host host(scene, run_test::hostOptions(choices));
  EXPECT_EQ(run_test::runServer(host), 0);
  std::optional<cli::BranchSummary> summary = cli::summarizeBranch(scene, host.scene(), host.commands());
  if (!summary) return "(no summary)";
  std::ostringstream out;
  cli::printSummary(out, *summary);
  return out.str();
}

sim::Item &bone(sim::Scene &scene, const std::string &name, std::uint64_t parent) {
  sim::Item &item = scene.add(sim::Kind::Bone, name, parent);
  return item;
}

TEST(RunSummary, AWholeBranch) {
  EXPECT_EQ(summaryOf(Rig().scene), "summary: all 2 bones of the branch of Arm_L were cloned\n");
}

TEST(RunSummary, ALoneBone) {
  Rig rig;
  rig.scene.select({rig.hand});
  EXPECT_EQ(summaryOf(rig.scene), "summary: the one bone of the branch of Hand_L was cloned\n");
}

// The plug-in sends no line holding a line break: the clone of Two is not
// made, and the walk leaves its later siblings and what lies below them.
TEST(RunSummary, ANameWithALineBreakEndsItsGroupOfSiblings) {
  Rig rig;
  bone(rig.scene, "One_L", rig.hand);
  const std::uint64_t two = bone(rig.scene, "Two\n_L", rig.hand).id;
  const std::uint64_t three = bone(rig.scene, "Three_L", rig.hand).id;
  bone(rig.scene, "Four_L", three);
  bone(rig.scene, "Five_L", two);
  EXPECT_EQ(summaryOf(rig.scene),
            "summary: partial: 3 of 7 bones of the branch of Arm_L were cloned; 4 were not:\n"
            "  Two\\n_L (" + run_test::idText(two) +
                "): its name holds a line break, and the plug-in sends no command line that holds one\n"
                "  3 bones not reached: the plug-in leaves the rest of a group of siblings when one clone fails, "
                "and what lies below a bone it did not clone: Five_L, Three_L, Four_L\n");
}

// A bone may stand in the scene before its parent, as a scene file may
// order them: the summary finds it below its parent all the same.
TEST(RunSummary, ABoneListedBeforeItsParent) {
  Rig rig;
  const std::uint64_t earlyId = bone(rig.scene, "Early_L", rig.hand).id;
  const std::uint64_t late = bone(rig.scene, "Late_L", rig.hand).id;
  ASSERT_TRUE(rig.scene.setParent(*rig.scene.find(earlyId), late));
  EXPECT_EQ(summaryOf(rig.scene), "summary: all 4 bones of the branch of Arm_L were cloned\n");
  const cli::ChildBones bones(rig.scene);
  EXPECT_EQ(cli::branchBoneCount(bones, *rig.scene.find(rig.arm)), 4u);
  const std::span<const std::uint32_t> belowLate = bones.of(*rig.scene.find(late));
  ASSERT_EQ(belowLate.size(), 1u);
  EXPECT_EQ(&rig.scene.items[belowLate[0]], rig.scene.find(earlyId));
}

TEST(RunSummary, AChainDeeperThanTheWalk) {
  Rig rig;
  std::uint64_t parent = rig.hand;
  for (int i = 0; i < 600; ++i) parent = bone(rig.scene, "Bone" + std::to_string(i), parent).id;
  // Arm_L is the root, Hand_L one level below it, Bone511 at 513.
  EXPECT_EQ(summaryOf(rig.scene),
            "summary: partial: 513 of 602 bones of the branch of Arm_L were cloned; 89 were not:\n"
            "  89 bones more than 512 levels below the root source, deeper than the plug-in's walk goes: "
            "Bone511, Bone512, Bone513, Bone514, Bone515, and 84 more\n");
}

// A refused creation line is matched to the bone whose clone failed; a
// failure the log does not explain is said to be one.
TEST(RunSummary, RefusedCreationLinesAndUnexplainedFailures) {
  Rig rig;
  const std::uint64_t second = bone(rig.scene, "Second_L", rig.arm).id;
  std::vector<sim::CommandRecord> commands = {{"SelectItem " + run_test::idText(rig.spine), true, ""},
                                              {"AddChildBone Arm_R", false, "AddChildBone: refused for the test"}};
  cli::BranchSummary refused = *cli::summarizeBranch(rig.scene, rig.scene, commands);
  EXPECT_EQ(refused.cloned, 0u);
  ASSERT_EQ(refused.missed.size(), 3u);
  EXPECT_EQ(refused.missed[0].why, cli::BranchSummary::Why::Refused);
  EXPECT_EQ(refused.missed[0].detail, "\"AddChildBone Arm_R\": AddChildBone: refused for the test");
  EXPECT_EQ(refused.missed[1].id, rig.hand);
  EXPECT_EQ(refused.missed[2].id, second);

  sim::Scene after = rig.scene;
  after.add(sim::Kind::Bone, "Arm_R", rig.spine);
  cli::BranchSummary unexplained = *cli::summarizeBranch(rig.scene, after, {});
  EXPECT_EQ(unexplained.cloned, 1u);
  ASSERT_EQ(unexplained.missed.size(), 2u);
  EXPECT_EQ(unexplained.missed[0].id, rig.hand);
  EXPECT_EQ(unexplained.missed[0].why, cli::BranchSummary::Why::NotFound);
  EXPECT_EQ(unexplained.missed[1].why, cli::BranchSummary::Why::NotReached);
}

// A new bone that is the clone of no bone of the branch (as one made
// before the plug-in stopped with "err" would be) is named apart; the
// clones are paired with their sources.
TEST(RunSummary, ABoneMadeButNotFinished) {
  Rig rig;
  sim::Scene after = rig.scene;
  const std::uint64_t armClone = after.add(sim::Kind::Bone, "Arm_R", rig.spine).id;
  const std::uint64_t handClone = after.add(sim::Kind::Bone, "Hand_R", armClone).id;
  const std::uint64_t stray = after.add(sim::Kind::Bone, "Stray_R", armClone).id;
  const cli::BranchSummary summary = *cli::summarizeBranch(rig.scene, after, {});
  EXPECT_EQ(summary.clones, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{rig.arm, armClone},
                                                                                 {rig.hand, handClone}}));
  std::ostringstream out;
  cli::printSummary(out, summary);
  EXPECT_EQ(out.str(), "summary: all 2 bones of the branch of Arm_L were cloned\n"
                       "  made but not finished: Stray_R (" + run_test::idText(stray) +
                           ") under Arm_R: the run made this bone, but it is the clone of no bone of the branch and "
                           "got no properties\n");
}

TEST(RunSummary, NoneWithoutABoneToStartAt) {
  Rig rig;
  rig.scene.select({});
  EXPECT_FALSE(cli::summarizeBranch(rig.scene, rig.scene, {}));
  rig.scene.select({rig.arm, rig.mesh});
  EXPECT_FALSE(cli::summarizeBranch(rig.scene, rig.scene, {}));
}

}  // namespace
