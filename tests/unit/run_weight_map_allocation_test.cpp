// A run whose clones take weight maps, with one allocation failed in turn
// for every allocation it makes: nothing left allocated, and what each
// failure costs.  The weight map list stops the run before any clone is
// made; a name that cannot be copied for a look-up counts as no map of
// that name, so the next choice is tried; a line that cannot be composed
// is not sent.
#include <gtest/gtest.h>

#include "failed_allocation_runs.h"
#include "run_support.h"
#include "run/heap.h"
#include "transfer_support.h"

namespace {

using run_test::kSelectArmClone;
using run_test::kSelectSpine;
using run_test::Rig;
using Lines = std::vector<std::string>;
namespace heap_seam = tarvelo::heap_seam;

const Lines kArmMap = {"BoneWeightMapName Arm_R", "BoneWeightMapOnly", "BoneNormalization"};
const Lines kHandMap = {"BoneWeightMapName Hand_R"};
const Lines kStopped = {};
const Lines kRootNotMade = {"DynamicUpdate 0", kSelectSpine, "DynamicUpdate 1"};

// The lines of a run that made the arm clone, and the hand clone unless
// handClone is null, with the weight map lines of each.
Lines madeClones(const char *armClone, const Lines &armMap, const char *handClone, const Lines &handMap) {
  Lines lines = {"DynamicUpdate 0", kSelectSpine, std::string("AddChildBone ") + armClone};
  lines.insert(lines.end(), armMap.begin(), armMap.end());
  lines.push_back(kSelectArmClone);
  if (handClone != nullptr) {
    lines.push_back(std::string("AddChildBone ") + handClone);
    lines.insert(lines.end(), handMap.begin(), handMap.end());
  }
  lines.push_back("DynamicUpdate 1");
  lines.push_back("RefreshNow");
  return lines;
}

struct Outcome {
  const char *block;  // what the failed allocation was for
  const char *message;
  Lines lines;
};

// The arm's map Arm_L becomes Arm_R.  The hand's map Glove_L has no right
// side, so the hand clone's own name Hand_R, which has no pattern left to
// replace, is looked up as it is and found.
const std::vector<Outcome> kOutcomes = {
    {"panel copy of the bone's name", "", madeClones("Arm_R", kArmMap, "Hand_R", kHandMap)},
    {"edit text", "memErr", kStopped},
    {"replacement text", "memErr", kStopped},
    {"clone stack", "memErr", kStopped},
    {"weight map references", "memErr", kStopped},
    {"weight map names", "memErr", kStopped},
    {"weight map index", "memErr", kStopped},
    {"the branch's bones and their clones", "memErr", kStopped},
    {"index of the branch's bones", "memErr", kStopped},
    {"waiting links", "memErr", kStopped},
    {"root clone name", "err", kRootNotMade},
    {"root clone name edit", "", madeClones("Arm_L", kArmMap, "Hand_R", kHandMap)},
    {"root creation line", "err", kRootNotMade},
    // Arm_L is not looked up; the clone's name Arm_R is, and is a map.
    {"copy of the arm's map name", "", madeClones("Arm_R", kArmMap, "Hand_R", kHandMap)},
    // Arm_L is looked up unedited, and is a map.
    {"edit of the arm's map name", "",
     madeClones("Arm_R", {"BoneWeightMapName Arm_L", "BoneWeightMapOnly", "BoneNormalization"}, "Hand_R", kHandMap)},
    {"arm's weight map line", "", madeClones("Arm_R", {}, "Hand_R", kHandMap)},
    {"hand clone name", "", madeClones("Arm_R", kArmMap, nullptr, {})},
    {"hand clone name edit", "", madeClones("Arm_R", kArmMap, "Hand_L", kHandMap)},
    {"hand creation line", "", madeClones("Arm_R", kArmMap, nullptr, {})},
    {"copy of the hand's map name", "", madeClones("Arm_R", kArmMap, "Hand_R", kHandMap)},
    {"edit of the hand's map name", "", madeClones("Arm_R", kArmMap, "Hand_R", kHandMap)},
    // Neither derived name is looked up: the source's map goes out as it is.
    {"copy of the hand clone's name", "", madeClones("Arm_R", kArmMap, "Hand_R", {"BoneWeightMapName Glove_L"})},
    {"edit of the hand clone's name", "", madeClones("Arm_R", kArmMap, "Hand_R", kHandMap)},
    {"hand's weight map line", "", madeClones("Arm_R", kArmMap, "Hand_R", {})},
    {"nothing", "", madeClones("Arm_R", kArmMap, "Hand_R", kHandMap)},
};

// The run driver's and bone creation's lines, and the weight map lines.
Lines watchedLines(const sim::Host &host) {
  Lines lines;
  for (const sim::CommandRecord &record : host.commands()) {
    if (run_test::isSequenceLine(record.line) || record.line.starts_with("BoneWeightMap") ||
        record.line == "BoneNormalization")
      lines.push_back(record.line);
  }
  return lines;
}

TEST(RunWeightMapAllocation, EveryFailedAllocationEndsCleanly) {
  run_test::failEachAllocationInTurn(kOutcomes.size(), [](long n) {
    const Outcome &expected = kOutcomes[n - 1];
    SCOPED_TRACE(expected.block);

    Rig rig;
    rig.scene.dynamicUpdate = 1;
    rig.scene.find(rig.arm)->weightMap = "Arm_L";
    rig.scene.find(rig.arm)->boneFlags = 0x08;
    rig.scene.find(rig.hand)->weightMap = "Glove_L";
    transfer_test::setWeightMaps(rig.scene, {"Arm_L", "Arm_R", "Hand_R"});
    sim::Host host(rig.scene, run_test::hostOptions(run_test::mirrorLeftToRight()));
    heap_seam::reset();
    heap_seam::failAllocation(n);

    EXPECT_EQ(run_test::runServer(host), 0);

    EXPECT_EQ(heap_seam::liveBlocks(), 0);
    EXPECT_EQ(host.panels().livePanels(), 0);
    EXPECT_EQ(run_test::messageTexts(host), *expected.message ? Lines{expected.message} : Lines{});
    EXPECT_EQ(watchedLines(host), run_test::withSelections(expected.lines, rig, host));
  });
}

}  // namespace
