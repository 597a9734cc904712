// The effect of each command on the current item: one row per command
// line with the value it changes before and after.  Every row starts from
// a bone that the host has just made ("AddChildBone New" on Arm_L), so the
// word-only commands show what they switch from a new bone's state.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>

#include "host/scene_services.h"
#include "sim_rig.h"

namespace {

// std::to_chars without a precision writes the shortest digits that read back as the same double,
// so comparing the strings compares the values exactly. It writes no terminating null, hence the
// string is built from the two ends. The longest such result is 24 characters, which fits the
// buffer.
std::string text(double value) {
  char buffer[32];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string text(const sim::Vec3 &v) { return text(v[0]) + " " + text(v[1]) + " " + text(v[2]); }
std::string text(const std::array<int, 3> &v) {
  return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]);
}
std::string text(const std::array<double, 2> &v) { return text(v[0]) + " " + text(v[1]); }

// An identifier that finds no item gives an empty string, so the link rows can write "no target"
// or "no parent" as "".
std::string nameOf(const sim::Scene &scene, std::uint64_t id) {
  const sim::Item *item = scene.find(id);
  return item == nullptr ? "" : item->name;
}

using Probe = std::function<std::string(const sim::Scene &, const sim::Item &)>;

// Probes of the values the rows change.
const Probe kFlags = [](const sim::Scene &, const sim::Item &i) { return std::to_string(i.flags); };
// The flags are shown as one decimal sum. BoneWeightMapOnly reads 24 because it turns on its own
// bit, 8, together with normalization, 16.
const Probe kBoneFlags = [](const sim::Scene &, const sim::Item &i) { return std::to_string(i.boneFlags); };
// The argument picks the entry of axes: 0 for the X, Y, Z words, 1 for H, P, B and 2 for SX, SY,
// SZ. The result is a bit sum of 1, 2 and 4 for the three axes of that entry, so LimitB gives 4 in
// entry 1.
Probe enabled(int parameter) {
  return [parameter](const sim::Scene &, const sim::Item &i) {
    return std::to_string(i.axes[parameter].limits.enabled);
  };
}
// Both numbers are captured by value because the probe runs long after this call has returned. It
// prints minimum and maximum of one axis, separated by a blank, such as "-0.5 2".
Probe limits(int parameter, int axis) {
  return [=](const sim::Scene &, const sim::Item &i) {
    return text(i.axes[parameter].limits.min[axis]) + " " + text(i.axes[parameter].limits.max[axis]);
  };
}
// Prints all three axes although a command sets one, so a row also shows that the neighbours kept
// their values.
Probe controllers(int parameter) {
  return [parameter](const sim::Scene &, const sim::Item &i) { return text(i.axes[parameter].controllers); };
}
Probe stiffness(int parameter) {
  return [parameter](const sim::Scene &, const sim::Item &i) { return text(i.axes[parameter].stiffness); };
}
// The lock bits follow the same 1, 2, 4 pattern. LockAxis counts axes from 0 to 8 across the three
// entries: axis 8 is 8 / 3 = 2 with remainder 2, so it sets bit 4 in entry 2.
Probe locks(int parameter) {
  return [parameter](const sim::Scene &, const sim::Item &i) { return std::to_string(i.axes[parameter].locks); };
}
// Turns a plain reader of one field into a probe. The return type of the reader selects the
// overload of text, so vectors, pairs and numbers share this one wrapper.
template <class Read>
Probe value(Read read) {
  return [read](const sim::Scene &, const sim::Item &i) { return text(read(i)); };
}
// The enum value is the index into the names, so their order has to match the order of the tools.
// A tool added to the enum needs a name here too, or the index runs past the array.
const Probe kTool = [](const sim::Scene &s, const sim::Item &) {
  const char *names[] = {"Move", "Rotate", "Stretch"};
  return std::string(names[static_cast<int>(s.currentTool)]);
};
// Depends on the enum order in the same way as kTool. The rows start at "bones" because adding the
// new bone has already switched the mode.
const Probe kEditMode = [](const sim::Scene &s, const sim::Item &) {
  const char *names[] = {"objects", "bones", "lights", "cameras"};
  return std::string(names[static_cast<int>(s.editMode)]);
};

// The probe runs once before the line is sent and once after, and each result is compared with its
// string. Where both strings are equal, as for "ItemActive 0", the row shows that setting a value
// already held changes nothing.
struct EffectRow {
  std::string line;
  Probe read;
  std::string before;
  std::string after;
};

// GoogleTest finds this by argument type and uses it to print the parameter. PrintToString puts
// quotes around the line, which keeps the trailing blank of "Rename Fore Arm " visible.
void PrintTo(const EffectRow &row, std::ostream *os) { *os << testing::PrintToString(row.line); }

// The members are initialized in the order of their declaration, so rig has to stay above host,
// which is built from its scene. The new bone is remembered by identifier and looked up again by
// bone() on each use, so no reference to an item is held while commands change the scene.
class CommandEffect : public testing::TestWithParam<EffectRow> {
 protected:
  CommandEffect() : rig(simtest::makeRig()), host(rig.scene, {}) {
    send("AddChildBone New");
    fresh = host.scene().current()->id;
  }

  int send(const std::string &line) { return host.commandSink()->evaluate(host.commandSink()->data, line.c_str()); }
  const sim::Item &bone() { return *host.scene().find(fresh); }

  simtest::Rig rig;
  sim::Host host;
  std::uint64_t fresh = 0;
};

TEST_P(CommandEffect, ChangesTheCurrentItem) {
  const EffectRow &row = GetParam();
  // Checking the starting value first keeps a row from passing merely because the bone already had
  // the expected value.
  EXPECT_EQ(row.read(host.scene(), bone()), row.before);
  EXPECT_EQ(send(row.line), 1) << host.commands().back().error;
  EXPECT_EQ(row.read(host.scene(), bone()), row.after);
  // The commands in the rows edit the bone or an interface state; none of them may move the
  // selection.
  EXPECT_EQ(host.scene().selection, std::vector<std::uint64_t>{fresh});
}

// Goal_L of the rig is the fourth item.
const std::string kGoal = "10000004";

// The item flag words act on single bits of the starting value 4: UnaffectedByIK adds 2 and gives
// 6, MatchGoalOrientation adds 8 and gives 12, KeepGoalWithinReach adds 16 and gives 20, while
// FullTimeIK clears the 4 itself. Rotations are typed in degrees and stored in radians, so 90
// becomes 1.5707963267948966. BoneTwistAmount is the exception and keeps 30 as 30. "Rename Fore
// Arm " shows that the name is the whole rest of the line, including blanks inside it and at its
// end.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandEffect,
    testing::Values(
        // Item flags: "ItemActive 1" sets, the words switch over.  A new bone
        // has full-time IK (4) and nothing else.
        EffectRow{"ItemActive 1", kFlags, "4", "5"}, EffectRow{"ItemActive 0", kFlags, "4", "4"},
        EffectRow{"UnaffectedByIK", kFlags, "4", "6"}, EffectRow{"FullTimeIK", kFlags, "4", "0"},
        EffectRow{"MatchGoalOrientation", kFlags, "4", "12"}, EffectRow{"KeepGoalWithinReach", kFlags, "4", "20"},
        // Limits: the switch of one axis, and its range; rotations in degrees.
        EffectRow{"LimitX", enabled(0), "0", "1"}, EffectRow{"LimitH", enabled(1), "0", "1"},
        EffectRow{"LimitB", enabled(1), "0", "4"}, EffectRow{"LimitSZ", enabled(2), "0", "4"},
        EffectRow{"XLimits -0.5 2", limits(0, 0), "-1 1", "-0.5 2"},
        EffectRow{"HLimits -45 90", limits(1, 0), "-3.1415925025939875 3.1415925025939875",
                  "-0.7853981633974483 1.5707963267948966"},
        EffectRow{"SYLimits 0.25 3", limits(2, 1), "0 1", "0.25 3"},
        // Controllers and stiffness, one axis each.
        EffectRow{"ZController 3", controllers(0), "0 0 0", "0 0 3"},
        EffectRow{"HController 2", controllers(1), "0 0 0", "2 0 0"},
        EffectRow{"SXController 1", controllers(2), "0 0 0", "1 0 0"},
        EffectRow{"PStiffness 0.5", stiffness(1), "1 1 1", "1 0.5 1"},
        EffectRow{"SZStiffness 0", stiffness(2), "1 1 1", "1 1 0"},
        EffectRow{"XStiffness 2", stiffness(0), "1 1 1", "2 1 1"},
        // Axis locks: LockAxis sets one; the Enable words switch the current
        // tool's (MoveTool on a fresh scene).
        EffectRow{"LockAxis 3 1", locks(1), "0", "1"}, EffectRow{"LockAxis 8 1", locks(2), "0", "4"},
        EffectRow{"LockAxis 1 0", locks(0), "0", "0"}, EffectRow{"EnableYP", locks(0), "0", "2"},
        EffectRow{"RotateTool", kTool, "Move", "Rotate"}, EffectRow{"StretchTool", kTool, "Move", "Stretch"},
        // Pivot, goal strength, path alignment.
        EffectRow{"PivotPosition 1 -2 0.5", value([](const sim::Item &i) { return i.pivotPosition; }), "0 0 0",
                  "1 -2 0.5"},
        EffectRow{"PivotRotation 90 0 -45", value([](const sim::Item &i) { return i.pivotRotation; }), "0 0 0",
                  "1.5707963267948966 0 -0.7853981633974483"},
        EffectRow{"GoalStrength 0.5", value([](const sim::Item &i) { return i.goalStrength; }), "1", "0.5"},
        EffectRow{"PathAlignLookAhead 0.25", value([](const sim::Item &i) { return i.lookAhead; }), "0", "0.25"},
        EffectRow{"PathAlignMaxLookSteps 20", value([](const sim::Item &i) { return double(i.maxLookSteps); }), "10",
                  "20"},
        EffectRow{"PathAlignReliableDist 3.5", value([](const sim::Item &i) { return i.reliableDistance; }), "0",
                  "3.5"},
        // Links, name and parent.
        EffectRow{"TargetItem " + kGoal, [](const sim::Scene &s, const sim::Item &i) { return nameOf(s, i.target); },
                  "", "Goal_L"},
        EffectRow{"GoalItem " + kGoal, [](const sim::Scene &s, const sim::Item &i) { return nameOf(s, i.goal); }, "",
                  "Goal_L"},
        EffectRow{"Rename Fore Arm ", [](const sim::Scene &, const sim::Item &i) { return i.name; }, "New",
                  "Fore Arm "},
        EffectRow{"ParentItem 0", [](const sim::Scene &s, const sim::Item &i) { return nameOf(s, i.parent); }, "Arm_L",
                  ""},
        EffectRow{"ParentItem 10000001", [](const sim::Scene &s, const sim::Item &i) { return nameOf(s, i.parent); },
                  "Arm_L", "Rig"},
        // Interface states.
        EffectRow{"ItemLock 1", value([](const sim::Item &i) { return double(i.locked); }), "0", "1"},
        EffectRow{"ItemVisibility 0", value([](const sim::Item &i) { return double(i.visibility); }), "1", "0"},
        EffectRow{"ItemColor 7", value([](const sim::Item &i) { return double(i.color); }), "0", "7"},
        EffectRow{"EditLights", kEditMode, "bones", "lights"}, EffectRow{"EditCameras", kEditMode, "bones", "cameras"},
        // Bone settings: the words switch a bone flag over from 0; the values
        // set, rest rotations in degrees.
        EffectRow{"BoneLimitedRange", kBoneFlags, "0", "2"}, EffectRow{"BoneStrengthMultiply", kBoneFlags, "0", "4"},
        EffectRow{"BoneNormalization", kBoneFlags, "0", "16"}, EffectRow{"BoneWeightMapOnly", kBoneFlags, "0", "24"},
        EffectRow{"BoneJointComp", kBoneFlags, "0", "32"}, EffectRow{"BoneJointCompParent", kBoneFlags, "0", "64"},
        EffectRow{"BoneMuscleFlex", kBoneFlags, "0", "128"}, EffectRow{"BoneMuscleFlexParent", kBoneFlags, "0", "256"},
        EffectRow{"BoneTwist", kBoneFlags, "0", "512"},
        EffectRow{"BoneRestPosition 0.1 0 -2", value([](const sim::Item &i) { return i.restPosition; }), "0 0 0",
                  "0.1 0 -2"},
        EffectRow{"BoneRestRotation 180 0 -90", value([](const sim::Item &i) { return i.restRotation; }), "0 0 0",
                  "3.141592653589793 0 -1.5707963267948966"},
        EffectRow{"BoneMinRange -0.5", value([](const sim::Item &i) { return i.rangeMin; }), "0", "-0.5"},
        EffectRow{"BoneMaxRange 2.5", value([](const sim::Item &i) { return i.rangeMax; }), "0", "2.5"},
        EffectRow{"BoneRestLength 0.75", value([](const sim::Item &i) { return i.restLength; }), "1", "0.75"},
        EffectRow{"BoneStrength 2", value([](const sim::Item &i) { return i.strength; }), "1", "2"},
        EffectRow{"BoneJointCompAmounts 0.5 0.25", value([](const sim::Item &i) { return i.jointComp; }), "0 0",
                  "0.5 0.25"},
        EffectRow{"BoneMuscleFlexAmounts 1 2", value([](const sim::Item &i) { return i.muscleFlex; }), "0 0", "1 2"},
        EffectRow{"BoneType 1", value([](const sim::Item &i) { return double(i.boneType); }), "0", "1"},
        EffectRow{"BoneTwistAmount 30", value([](const sim::Item &i) { return i.twist; }), "0", "30"},
        EffectRow{"BoneWeightMapName Arm R",
                  [](const sim::Scene &, const sim::Item &i) { return i.weightMap.value_or("(none)"); }, "(none)",
                  "Arm R"},
        EffectRow{"ItemIconScale 0.5", value([](const sim::Item &i) { return i.iconScale; }), "1", "0.5"}));

// Every word-only command switches: sent twice, the item is as it was.
TEST_F(CommandEffect, WordOnlyCommandsSwitchBack) {
  // BoneWeightMapOnly is left out because sending it twice does not restore the bone; the next
  // test covers it. The two Enable words work on the position locks here, as the tool is still the
  // initial one.
  for (const char *word : {"UnaffectedByIK", "FullTimeIK", "MatchGoalOrientation", "KeepGoalWithinReach", "LimitP",
                           "LimitSX", "EnableXH", "EnableZB", "BoneLimitedRange", "BoneNormalization",
                           "BoneJointComp", "BoneTwist"}) {
    SCOPED_TRACE(word);
    // A copy is needed: bone() returns a reference, and comparing the item with itself would prove
    // nothing.
    const sim::Item before = bone();
    send(word);
    // Without this check a word that did nothing at all would pass the comparison after the second
    // send.
    EXPECT_NE(bone(), before);
    send(word);
    EXPECT_EQ(bone(), before);
  }
}

// Switching weight-map-only off leaves normalization on: after the host
// switched both on, "BoneNormalization" is what takes normalization off.
TEST_F(CommandEffect, WeightMapOnlyOffKeepsNormalization) {
  // The flags run 0, 24, 16, 24, 8 over the four commands. Switching on sets 8 and 16, switching
  // off removes just the 8, and the last word removes the 16.
  send("BoneWeightMapOnly");
  send("BoneWeightMapOnly");
  EXPECT_EQ(bone().boneFlags, unsigned{BONE_FLAG_WEIGHT_NORMALIZATION});
  send("BoneWeightMapOnly");
  send("BoneNormalization");
  EXPECT_EQ(bone().boneFlags, unsigned{BONE_FLAG_WEIGHT_MAP_ONLY});
}

// The Enable words switch the locks of the current tool's parameter.
TEST_F(CommandEffect, ToolLocksFollowTheCurrentTool) {
  // Two words are sent under the rotate tool and one under the stretch tool, so the locks must
  // land in different entries: 1 + 4 = 5 for rotation, 2 for stretch. The move tool was current
  // only before the first command, so the position locks stay 0.
  send("RotateTool");
  send("EnableXH");
  send("EnableZB");
  send("StretchTool");
  send("EnableYP");
  EXPECT_EQ(bone().axes[0].locks, 0u);
  EXPECT_EQ(bone().axes[1].locks, 5u);
  EXPECT_EQ(bone().axes[2].locks, 2u);
}

// With several items selected, commands act on the last one selected.
TEST_F(CommandEffect, ActsOnTheLastSelectedItem) {
  // The order of the list matters: Arm_L comes last and is therefore the current item.
  host.scene().select({fresh, rig.armL});
  send("LimitH");
  send("Rename Upper");
  EXPECT_EQ(host.scene().find(rig.armL)->axes[1].limits.enabled, 1u);
  EXPECT_EQ(host.scene().find(rig.armL)->name, "Upper");
  // The other selected bone must keep its limits and its name, which shows that the commands do
  // not work on the whole selection.
  EXPECT_EQ(bone().axes[1].limits.enabled, 0u);
  EXPECT_EQ(bone().name, "New");
}

TEST(NewBoneByBuild, FullTimeIkFrom1447) {
  // The two builds on either side of the boundary: a bone made at 1446 starts with no flags, one
  // made at 1447 with full-time IK.
  for (unsigned build : {1446u, 1447u}) {
    SCOPED_TRACE(build);
    sim::HostOptions options;
    options.build = build;
    // The build is an option given at construction, so each pass needs a host of its own.
    sim::Host host(simtest::makeRig().scene, options);
    host.commandSink()->evaluate(host.commandSink()->data, "AddChildBone New");
    EXPECT_EQ(host.scene().current()->flags, build >= 1447 ? unsigned{ITEM_FLAG_FULL_TIME_IK} : 0u);
  }
}

}  // namespace
