// A run in which one allocation fails, for every allocation the run makes
// in turn: no crash, nothing left allocated, and the outcome that the
// block stands for.
#include <gtest/gtest.h>

#include "failed_allocation_runs.h"
#include "run_support.h"
#include "run/heap.h"

namespace {

using run_test::kSelectArmClone;
using run_test::kSelectSpine;
using run_test::Rig;
namespace heap_seam = tarvelo::heap_seam;

struct Outcome {
  const char *block;                  // what the failed allocation was for
  const char *shown;                  // the bone's name in the panel
  std::vector<std::string> messages;
  std::vector<std::string> lines;     // with the stand-ins of the selections
};

const std::vector<std::string> kAllLines = {"DynamicUpdate 0", kSelectSpine, "AddChildBone Arm_R", kSelectArmClone,
                                            "AddChildBone Hand_R", "DynamicUpdate 1", "RefreshNow"};
const std::vector<std::string> kRootNotMade = {"DynamicUpdate 0", kSelectSpine, "DynamicUpdate 1"};
const std::vector<std::string> kHandNotMade = {"DynamicUpdate 0", kSelectSpine, "AddChildBone Arm_R", kSelectArmClone,
                                               "DynamicUpdate 1", "RefreshNow"};

// The run's allocations in the order it makes them, then the run that
// makes them all.
const std::vector<Outcome> kOutcomes = {
    {"panel copy of the bone's name", "Arm_L (2)", {}, kAllLines},
    {"edit text", "Arm_L", {"memErr"}, {}},
    {"replacement text", "Arm_L", {"memErr"}, {}},
    {"clone stack", "Arm_L", {"memErr"}, {}},
    {"the branch's bones and their clones", "Arm_L", {"memErr"}, {}},
    {"index of the branch's bones", "Arm_L", {"memErr"}, {}},
    {"waiting links", "Arm_L", {"memErr"}, {}},
    {"root clone name", "Arm_L", {"err"}, kRootNotMade},
    {"root clone name edit", "Arm_L",
     {},
     {"DynamicUpdate 0", kSelectSpine, "AddChildBone Arm_L", kSelectArmClone, "AddChildBone Hand_R",
      "DynamicUpdate 1", "RefreshNow"}},
    {"root creation line", "Arm_L", {"err"}, kRootNotMade},
    {"hand clone name", "Arm_L", {}, kHandNotMade},
    {"hand clone name edit", "Arm_L",
     {},
     {"DynamicUpdate 0", kSelectSpine, "AddChildBone Arm_R", kSelectArmClone, "AddChildBone Hand_L",
      "DynamicUpdate 1", "RefreshNow"}},
    {"hand creation line", "Arm_L", {}, kHandNotMade},
    {"nothing", "Arm_L", {}, kAllLines},
};

TEST(RunAllocation, EveryFailedAllocationEndsCleanly) {
  run_test::failEachAllocationInTurn(kOutcomes.size(), [](long n) {
    const Outcome &expected = kOutcomes[n - 1];
    SCOPED_TRACE(expected.block);

    Rig rig;
    rig.scene.dynamicUpdate = 1;
    rig.scene.find(rig.arm)->name = "Arm_L (2)";
    sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));
    heap_seam::reset();
    heap_seam::failAllocation(n);

    EXPECT_EQ(run_test::runServer(host), 0);

    EXPECT_EQ(heap_seam::liveBlocks(), 0);
    EXPECT_EQ(host.panels().livePanels(), 0);
    EXPECT_EQ(run_test::shownSource(host), expected.shown);
    EXPECT_EQ(run_test::messageTexts(host), expected.messages);
    EXPECT_EQ(run_test::sequenceLines(host), run_test::withSelections(expected.lines, rig, host));
  });
}

// A branch of more bones than the first block of its bones holds: the run
// asks for that block, a larger one, the index and the waiting links
// before it changes anything, and each refused ends the run alike.
TEST(RunAllocation, EachBlockOfABranchThatOutgrowsTheFirstEndsCleanly) {
  const long kFirstBranchBlock = 3;  // after the panel's name copy and the clone stack
  for (long n = kFirstBranchBlock; n < kFirstBranchBlock + 4; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    Rig rig;
    std::uint64_t parent = rig.hand;
    for (int i = 0; i < 100; ++i) {
      sim::Item &bone = rig.scene.add(sim::Kind::Bone, "Finger" + std::to_string(i), parent);
      bone.object = rig.mesh;
      parent = bone.id;
    }
    sim::Host host(rig.scene, run_test::hostOptions(run_test::Choices{}));
    heap_seam::reset();
    heap_seam::failAllocation(n);

    EXPECT_EQ(run_test::runServer(host), 0);

    EXPECT_EQ(run_test::messageTexts(host), std::vector<std::string>{"memErr"});
    EXPECT_TRUE(host.commands().empty());
    EXPECT_EQ(heap_seam::liveBlocks(), 0);
  }
  heap_seam::reset();
}

TEST(RunAllocation, MemErrIsShownAsAnError) {
  Rig rig;
  sim::Host host(rig.scene, run_test::hostOptions(run_test::Choices{}));
  heap_seam::reset();
  heap_seam::failAllocation(2);  // the panel's name copy, then the clone stack

  EXPECT_EQ(run_test::runServer(host), 0);

  ASSERT_EQ(host.messages().size(), 1u);
  EXPECT_EQ(host.messages()[0].type, sim::Message::Type::Error);
  EXPECT_EQ(host.messages()[0].text, "memErr");
  EXPECT_EQ(host.messages()[0].second, "");
  EXPECT_TRUE(host.commands().empty());
  EXPECT_EQ(heap_seam::liveBlocks(), 0);
  heap_seam::reset();
}

}  // namespace
