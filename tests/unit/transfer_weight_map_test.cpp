// The weight map list of a run and the map each clone is given: the
// source's map name edited, else the clone's name edited, else the
// source's map name as it is; then the source's switches.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "transfer/weight_map_reference.h"
#include "transfer_support.h"

namespace {

using transfer_test::Pair;
using transfer_test::TransferHost;
using transfer_test::itemId;
using Lines = std::vector<std::string>;
namespace heap_seam = tarvelo::heap_seam;

class WeightMapList : public tarvelo::naming_test::HeapChecked<> {};

TEST_F(WeightMapList, HoldsTheNamesInOneBlockInIndexOrder) {
  Pair pair;
  transfer_test::setWeightMaps(pair.scene, {"Arm_L", "", "Arm_R"});
  TransferHost t(pair.scene);

  t.run.weightMaps.build(*t.run.sceneObjects);

  ASSERT_EQ(t.run.weightMaps.count(), 3);
  // One block, the names one after the other with their NULs, and the one
  // byte more that the block holds; then the references and the index.
  const char expected[] = "Arm_L\0\0Arm_R\0";
  EXPECT_EQ(std::memcmp(t.run.weightMaps.name(0), expected, sizeof expected), 0);
  EXPECT_EQ(t.run.weightMaps.name(1), t.run.weightMaps.name(0) + 6);
  EXPECT_EQ(t.run.weightMaps.name(2), t.run.weightMaps.name(0) + 7);
  EXPECT_EQ(t.run.weightMaps.name(3), nullptr);
  EXPECT_EQ(heap_seam::liveBlocks(), 3);
}

// Names of every sort, bytes above 0x7F among them, in no order: each is
// found, and nothing that is not one of them.
TEST_F(WeightMapList, FindsEveryNameAndNothingElse) {
  const std::vector<std::string> maps = {"Lid_R", "\xC3\x89il_L", "", "Lid_L", "lid_l", "Lid", "\x7F",
                                         "Lid_L (2)", "\xFF", "Arm_L", "Lid_L", "Z"};
  Pair pair;
  transfer_test::setWeightMaps(pair.scene, maps);
  TransferHost t(pair.scene);
  t.run.weightMaps.build(*t.run.sceneObjects);

  for (const std::string &name : maps) EXPECT_TRUE(t.run.weightMaps.holds(name.c_str())) << name;
  for (const char *name : {"Lid_", "Lid_L ", "\xC3", "\xC3\x89il_R", "\xFE", "A", "lid_L", "Z\xFF", "zz"})
    EXPECT_FALSE(t.run.weightMaps.holds(name)) << name;
}

TEST_F(WeightMapList, ASceneWithoutWeightMapsHasNoList) {
  Pair pair;
  TransferHost t(pair.scene);

  t.run.weightMaps.build(*t.run.sceneObjects);

  EXPECT_EQ(t.run.weightMaps.count(), 0);
  EXPECT_FALSE(t.run.weightMaps.holds(""));
  EXPECT_EQ(heap_seam::allocationCount(), 0);
}

// The references, then the block, then the index; any failing leaves nothing.
TEST_F(WeightMapList, NoMemoryGivesNoListAndLeavesNothing) {
  for (long nth : {1, 2, 3}) {
    SCOPED_TRACE(nth);
    Pair pair;
    transfer_test::setWeightMaps(pair.scene, {"Arm_L", "Arm_R"});
    TransferHost t(pair.scene);
    heap_seam::reset();
    heap_seam::failAllocation(nth);

    t.run.weightMaps.build(*t.run.sceneObjects);

    EXPECT_EQ(t.run.weightMaps.count(), tarvelo::kWeightMapListNoMemory);
    EXPECT_EQ(heap_seam::allocationCount(), nth);
    EXPECT_EQ(heap_seam::liveBlocks(), 0);
  }
}

// The run collects the list after its clone stack; when either of the
// list's blocks cannot be had, it shows "memErr" before any clone is made.
TEST_F(WeightMapList, NoMemoryStopsTheRun) {
  for (long nth : {3, 4, 5}) {  // the panel's copy of the name and the clone stack come first
    SCOPED_TRACE(nth);
    run_test::Rig rig;
    transfer_test::setWeightMaps(rig.scene, {"Arm_L", "Arm_R"});
    sim::Host host(rig.scene, run_test::hostOptions(run_test::Choices{}));
    heap_seam::reset();
    heap_seam::failAllocation(nth);

    EXPECT_EQ(run_test::runServer(host), 0);

    EXPECT_EQ(run_test::messageTexts(host), Lines{"memErr"});
    EXPECT_EQ(run_test::lines(host), Lines{});
    EXPECT_EQ(heap_seam::allocationCount(), nth);
    EXPECT_EQ(heap_seam::liveBlocks(), 0);
    heap_seam::reset();
  }
}

struct ChoiceCase {
  const char *name;
  std::int32_t mode;
  const char *edit;
  const char *replacement;
  std::optional<std::string> sourceMap;
  const char *cloneName;
  std::vector<std::string> maps;
  Lines lines;
};

class WeightMapChoice : public tarvelo::naming_test::HeapChecked<testing::TestWithParam<ChoiceCase>> {};

TEST_P(WeightMapChoice, SendsTheChosenName) {
  const ChoiceCase &c = GetParam();
  Pair pair(c.cloneName);
  pair.sourceBone().weightMap = c.sourceMap;
  transfer_test::setWeightMaps(pair.scene, c.maps);
  TransferHost t(pair.scene);
  t.nameEdit(c.mode, c.edit, c.replacement);
  t.collectWeightMaps();

  tarvelo::copyWeightMapReference(t.sink(), t.run, itemId(pair.source), itemId(pair.clone), 0);

  EXPECT_EQ(t.lines(), c.lines);
}

constexpr std::int32_t kNone = tarvelo::kEditNone;
constexpr std::int32_t kPrefix = tarvelo::kEditPrefix;
constexpr std::int32_t kReplace = tarvelo::kEditReplace;

INSTANTIATE_TEST_SUITE_P(
    Cases, WeightMapChoice,
    testing::Values(
        ChoiceCase{"EditedMapName", kReplace, "_L", "_R", "Arm_L", "UpperArm_R", {"Arm_L", "Arm_R", "UpperArm_R"},
                   {"BoneWeightMapName Arm_R"}},
        ChoiceCase{"EditedCloneName", kReplace, "_L", "_R", "Arm_L", "UpperArm_R", {"Arm_L", "UpperArm_R"},
                   {"BoneWeightMapName UpperArm_R"}},
        ChoiceCase{"UnchangedMapName", kReplace, "_L", "_R", "Arm_L", "UpperArm_R", {"Arm_L"},
                   {"BoneWeightMapName Arm_L"}},
        ChoiceCase{"UnchangedMapNameThatIsNoMap", kReplace, "_L", "_R", "Arm_L", "UpperArm_R", {"Leg_L"},
                   {"BoneWeightMapName Arm_L"}},
        ChoiceCase{"NoEditFindsTheSourcesMap", kNone, "", "", "Arm_L", "Arm_L", {"Arm_R", "Arm_L"},
                   {"BoneWeightMapName Arm_L"}},
        // A prefix comes twice on the clone's name, which carries it already.
        ChoiceCase{"PrefixOnTheMapName", kPrefix, "R_", "", "Arm", "R_Bone", {"R_R_Bone", "R_Arm"},
                   {"BoneWeightMapName R_Arm"}},
        ChoiceCase{"PrefixTwiceOnTheCloneName", kPrefix, "R_", "", "Arm", "R_Bone", {"R_Bone", "R_R_Bone"},
                   {"BoneWeightMapName R_R_Bone"}},
        ChoiceCase{"PrefixNeitherFound", kPrefix, "R_", "", "Arm", "R_Bone", {"R_Bone"}, {"BoneWeightMapName Arm"}},
        // A replacement that finds no pattern in the clone's name looks the
        // name up as it is.
        ChoiceCase{"FailedEditLooksUpTheCloneName", kReplace, "_L", "_R", "Glove", "Hand_R", {"Hand_R"},
                   {"BoneWeightMapName Hand_R"}},
        // The copy number of a map name is part of it.
        ChoiceCase{"CopyNumberStays", kReplace, "_L", "_R", "Arm_L (2)", "Arm_R", {"Arm_R", "Arm_R (2)"},
                   {"BoneWeightMapName Arm_R (2)"}},
        ChoiceCase{"CaseCounts", kReplace, "_L", "_R", "Arm_L", "UpperArm_R", {"arm_r", "upperarm_r"},
                   {"BoneWeightMapName Arm_L"}},
        ChoiceCase{"WholeNameCounts", kReplace, "_L", "_R", "Arm_L", "UpperArm_R", {"Arm_R2", "Arm_", "UpperArm_R "},
                   {"BoneWeightMapName Arm_L"}},
        ChoiceCase{"FirstOfTwoEqualMaps", kReplace, "_L", "_R", "Arm_L", "UpperArm_R", {"Arm_R", "Arm_R"},
                   {"BoneWeightMapName Arm_R"}},
        ChoiceCase{"SourceWithoutMap", kReplace, "_L", "_R", std::nullopt, "UpperArm_R", {"Arm_R", "UpperArm_R"}, {}},
        ChoiceCase{"SceneWithoutMaps", kReplace, "_L", "_R", "Arm_L", "UpperArm_R", {}, {}}),
    [](const testing::TestParamInfo<ChoiceCase> &info) { return std::string(info.param.name); });

struct SwitchCase {
  const char *name;
  unsigned flags;
  Lines lines;
};

class WeightMapSwitches : public testing::TestWithParam<SwitchCase> {};

// Only the source's bits count; the host switches normalization on with
// weight-map-only, so a source without it gets it switched back.
TEST_P(WeightMapSwitches, FollowTheSourcesFlags) {
  const SwitchCase &c = GetParam();
  Pair pair;
  pair.sourceBone().weightMap = "Arm_L";
  pair.cloneBone().boneFlags = 0x18;
  transfer_test::setWeightMaps(pair.scene, {"Arm_L"});
  TransferHost t(pair.scene);
  t.collectWeightMaps();

  tarvelo::copyWeightMapReference(t.sink(), t.run, itemId(pair.source), itemId(pair.clone), c.flags);

  Lines expected = {"BoneWeightMapName Arm_L"};
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  EXPECT_EQ(t.lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, WeightMapSwitches,
    testing::Values(SwitchCase{"OnlyAndNormalization", 0x18, {"BoneWeightMapOnly"}},
                    SwitchCase{"OnlyWithoutNormalization", 0x08, {"BoneWeightMapOnly", "BoneNormalization"}},
                    SwitchCase{"NormalizationAlone", 0x10, {}}, SwitchCase{"Neither", 0x1E7, {}}),
    [](const testing::TestParamInfo<SwitchCase> &info) { return std::string(info.param.name); });

// A map name with a line break is never sent, and the switches, which
// would then act on no map, go with it.
TEST(WeightMapSwitches, ANameThatCannotBeSentTakesItsSwitchesWithIt) {
  for (const char *name : {"Arm\n_L", "Arm_L\r"}) {
    Pair pair;
    pair.sourceBone().weightMap = name;
    transfer_test::setWeightMaps(pair.scene, {name});
    TransferHost t(pair.scene);
    t.collectWeightMaps();

    tarvelo::copyWeightMapReference(t.sink(), t.run, itemId(pair.source), itemId(pair.clone), 0x08);

    EXPECT_EQ(t.lines(), Lines{}) << name;
  }
}

// No memory for the copy of the source's map name: that choice counts as
// not found and the clone's name is tried.  No memory for a line: nothing.
TEST(WeightMapMemory, ANameThatCannotBeCopiedIsNotFound) {
  struct Case {
    long failing;
    Lines lines;
  };
  const Case cases[] = {
      {1, {"BoneWeightMapName UpperArm_R", "BoneWeightMapOnly", "BoneNormalization"}},  // copy of Arm_L
      {2, {"BoneWeightMapName UpperArm_R", "BoneWeightMapOnly", "BoneNormalization"}},  // its edit
      {3, {}},                                                                          // the line
      {4, {"BoneWeightMapName Arm_R", "BoneWeightMapOnly", "BoneNormalization"}},       // nothing
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.failing);
    Pair pair("UpperArm_R");
    pair.sourceBone().weightMap = "Arm_L";
    transfer_test::setWeightMaps(pair.scene, {"Arm_R", "UpperArm_R"});
    {
      TransferHost t(pair.scene);
      t.nameEdit(kReplace, "_L", "_R");
      t.collectWeightMaps();
      heap_seam::reset();
      heap_seam::failAllocation(c.failing);

      tarvelo::copyWeightMapReference(t.sink(), t.run, itemId(pair.source), itemId(pair.clone), 0x08);

      EXPECT_EQ(t.lines(), c.lines);
      EXPECT_EQ(heap_seam::liveBlocks(), 0);
    }
    heap_seam::reset();
  }
}

}  // namespace
