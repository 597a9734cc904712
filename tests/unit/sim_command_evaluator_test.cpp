// The simulated host's command evaluator: each command's effect on the
// scene, and the lines it rejects without changing anything.
#include <gtest/gtest.h>

#include "host/scene_services.h"
#include "sim/commands/command_table.h"
#include "sim_rig.h"

namespace {

using simtest::hex8;

// Each test gets a fresh rig and host, so the records returned by commands() start out empty. rig
// is declared before host because the host is constructed from its scene.
class Evaluator : public testing::Test {
 protected:
  Evaluator() : rig(simtest::makeRig()), host(rig.scene, {}) {}

  int send(const std::string &line) { return host.commandSink()->evaluate(host.commandSink()->data, line.c_str()); }
  sim::Scene &scene() { return host.scene(); }
  const sim::Item &item(std::uint64_t id) { return *scene().find(id); }

  simtest::Rig rig;
  sim::Host host;
};

// A caller hands data back as the first argument of evaluate, as send() does, and that pointer is
// how the call reaches its host.
TEST_F(Evaluator, SinkCarriesTheHost) { EXPECT_EQ(host.commandSink()->data, &host); }

TEST_F(Evaluator, SelectItemSelectsThatItemAlone) {
  // Starts with two other items selected, so a command that merely added the key light to the
  // selection would fail.
  scene().select({rig.armL, rig.spine});
  EXPECT_EQ(send("SelectItem " + hex8(rig.key)), 1);
  EXPECT_EQ(scene().selection, std::vector<std::uint64_t>{rig.key});
}

// Each object once, where its last bone stood: the current bone's object
// becomes the current item.
TEST_F(Evaluator, EditObjectsWithBonesSelectedSelectsTheirObject) {
  // Arm_L and Hand_L both belong to the object Rig, and Prop is an object already. The list would
  // become Rig, Prop, Rig; dropping the earlier duplicate leaves Prop, Rig, with Rig last and so
  // current.
  scene().select({rig.armL, rig.prop, rig.handL});
  EXPECT_EQ(send("EditObjects"), 1);
  EXPECT_EQ(scene().selection, (std::vector<std::uint64_t>{rig.prop, rig.rig}));
  EXPECT_EQ(scene().editMode, sim::EditMode::Objects);
}

struct ModeCase {
  const char *line;
  sim::EditMode mode;
};

void PrintTo(const ModeCase &c, std::ostream *os) { *os << c.line; }

// Evaluator already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class EditModes : public Evaluator, public testing::WithParamInterface<ModeCase> {};

TEST_P(EditModes, SetTheModeAndKeepTheSelection) {
  // The starting mode always differs from the expected one, so a command that left the mode alone
  // cannot pass.
  scene().editMode = GetParam().mode == sim::EditMode::Objects ? sim::EditMode::Bones : sim::EditMode::Objects;
  // Prop is an object, which EditObjects keeps as it is. A selected bone would be replaced by its
  // object and the common check below would not hold for that case.
  scene().select({rig.prop});
  EXPECT_EQ(send(GetParam().line), 1);
  EXPECT_EQ(scene().editMode, GetParam().mode);
  EXPECT_EQ(scene().selection, std::vector<std::uint64_t>{rig.prop});
}

INSTANTIATE_TEST_SUITE_P(Words, EditModes,
                         testing::Values(ModeCase{"EditObjects", sim::EditMode::Objects},
                                         ModeCase{"EditBones", sim::EditMode::Bones},
                                         ModeCase{"EditLights", sim::EditMode::Lights},
                                         ModeCase{"EditCameras", sim::EditMode::Cameras}));

// A new bone is a default item apart from what its creation sets.
void expectNewBone(const sim::Item &bone, std::uint32_t serial, const std::string &name, std::uint64_t parent,
                   std::uint64_t object) {
  sim::Item expected;
  expected.kind = sim::Kind::Bone;
  // The lower 32 bits are the digit 4 for a bone followed by the serial number: serial 3 gives
  // 40000003 in hexadecimal, the form that SelectItem reads.
  expected.id = sim::kIdHighBits | (std::uint64_t{4} << 28) | serial;
  expected.name = name;
  expected.parent = parent;
  expected.object = object;
  expected.flags = ITEM_FLAG_FULL_TIME_IK;  // inactive; full-time IK on the newest build
  EXPECT_EQ(bone, expected);
  // The comparison above takes both sides from the same defaults and could not notice a wrong
  // default. This loop states the numbers: channels 0 to 5 rest at 0 and channels 6 to 8 at 1.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(bone.channels[i].value, i >= 6 ? 1.0 : 0.0) << "channel " << i;
}

TEST_F(Evaluator, AddBoneHangsANewBoneFromTheSelectedObject) {
  scene().select({rig.rig});
  // Read before the command, because the new bone takes this number as part of its identifier.
  std::uint32_t serial = scene().nextSerial;
  EXPECT_EQ(send("AddBone Upper Arm (2)"), 1);
  const sim::Item &bone = scene().items.back();
  expectNewBone(bone, serial, "Upper Arm (2)", rig.rig, rig.rig);
  EXPECT_EQ(scene().selection, std::vector<std::uint64_t>{bone.id});
  EXPECT_EQ(scene().editMode, sim::EditMode::Bones);
}

TEST_F(Evaluator, AddBoneWithABoneCurrentUsesItsObject) {
  // Hand_L is selected last and is the current item. The new bone hangs from the object Rig
  // itself, not from Hand_L, which sets AddBone apart from AddChildBone.
  scene().select({rig.prop, rig.handL});
  std::uint32_t serial = scene().nextSerial;
  EXPECT_EQ(send("AddBone Root"), 1);
  expectNewBone(scene().items.back(), serial, "Root", rig.rig, rig.rig);
}

TEST_F(Evaluator, AddChildBoneHangsANewBoneFromTheSelectedBone) {
  // Nothing is selected here first: the rig comes with Arm_L as its current item, which makes it
  // the parent.
  std::uint32_t serial = scene().nextSerial;
  // One blank ends the command word and the rest is the name unchanged, so the second blank and
  // the trailing one both belong to " Arm_R ".
  EXPECT_EQ(send("AddChildBone  Arm_R "), 1);
  const sim::Item &bone = scene().items.back();
  expectNewBone(bone, serial, " Arm_R ", rig.armL, rig.rig);
  EXPECT_EQ(scene().selection, std::vector<std::uint64_t>{bone.id});
}

TEST_F(Evaluator, DynamicUpdateTakesAnyInteger) {
  // The value is stored without a range check, so even -1 is accepted, unlike the item settings
  // that refuse negative numbers.
  for (int value : {0, 2, 12, -1}) {
    EXPECT_EQ(send("DynamicUpdate " + std::to_string(value)), 1);
    EXPECT_EQ(scene().dynamicUpdate, value);
  }
}

TEST_F(Evaluator, ParentInPlaceAndEnableIkSwitchOver) {
  // Both switches are off in the rig, so the first send turns them on and the second turns them
  // off again.
  EXPECT_EQ(send("ParentInPlace"), 1);
  EXPECT_TRUE(scene().parentInPlace);
  EXPECT_EQ(send("EnableIK"), 1);
  EXPECT_TRUE(scene().ikEnabled);
  send("ParentInPlace");
  send("EnableIK");
  EXPECT_FALSE(scene().parentInPlace);
  EXPECT_FALSE(scene().ikEnabled);
}

TEST_F(Evaluator, RefreshNowChangesNothing) {
  // A full copy, so that the comparison covers the whole scene and not just selected fields.
  sim::Scene before = scene();
  EXPECT_EQ(send("RefreshNow"), 1);
  EXPECT_EQ(scene(), before);
}

TEST_F(Evaluator, EveryLineIsRecordedAndReportedAfterItWasApplied) {
  std::vector<std::pair<std::string, std::vector<std::uint64_t>>> seen;
  // The callback reads the selection at the moment it is called. The selection of Spine must
  // already be in place for the first line, and for EditObjects it must already show the object
  // Rig. A rejected line is reported too, with the selection it left alone.
  host.onCommand = [&](const sim::CommandRecord &record) { seen.emplace_back(record.line, host.scene().selection); };
  send("SelectItem " + hex8(rig.spine));
  send("Bogus");
  send("EditObjects");
  // ASSERT stops the test here if a record is absent, because the lines below index into the list.
  ASSERT_EQ(host.commands().size(), 3u);
  EXPECT_EQ(host.commands()[0].line, "SelectItem " + hex8(rig.spine));
  EXPECT_TRUE(host.commands()[0].accepted);
  EXPECT_EQ(host.commands()[1].line, "Bogus");
  EXPECT_FALSE(host.commands()[1].accepted);
  EXPECT_EQ(host.commands()[2].line, "EditObjects");
  using Ids = std::vector<std::uint64_t>;
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, Ids>>{{"SelectItem " + hex8(rig.spine), Ids{rig.spine}},
                                                             {"Bogus", Ids{rig.spine}},
                                                             {"EditObjects", Ids{rig.rig}}}));
}

// A rejected line: the scene as it was, result 0, a reason.
struct BadLine {
  std::string line;
  std::string reason;      // part of the recorded reason
  // An empty string keeps the selection of the rig, where Arm_L is current. That is why the rows
  // with kArm can test loops without selecting anything first.
  const char *select = "";  // name of the item selected first, if any
};

// The quoted form escapes line breaks, so "RefreshNow\n" and "RefreshNow\r" stay on one line and
// can be told apart in the output.
void PrintTo(const BadLine &b, std::ostream *os) { *os << testing::PrintToString(b.line); }

class Rejection : public Evaluator, public testing::WithParamInterface<BadLine> {};

TEST_P(Rejection, LeavesTheSceneUnchanged) {
  // The result of findByName is used without a check, so a row must name an item that exists in
  // the rig.
  if (*GetParam().select != '\0') scene().select({scene().findByName(GetParam().select)->id});
  // Copied after the selection above, which would otherwise count as a change made by the command.
  sim::Scene before = scene();
  EXPECT_EQ(send(GetParam().line), 0);
  EXPECT_EQ(scene(), before);
  // A refused line still leaves exactly one record, holding the line as it was sent.
  ASSERT_EQ(host.commands().size(), 1u);
  EXPECT_EQ(host.commands()[0].line, GetParam().line);
  EXPECT_FALSE(host.commands()[0].accepted);
  // Looks for a part of the reason only, so the wording around it may change without breaking the
  // rows.
  EXPECT_NE(host.commands()[0].error.find(GetParam().reason), std::string::npos) << host.commands()[0].error;
}

// Identifiers in the rig: Arm_L is the third item, a bone.
const std::string kArm = "40000003";

// An identifier needs exactly eight hexadecimal digits in capitals after a single blank.
// "4000000a" fails on its form, while "00005A1D" is well formed and fails only because no such
// item exists. The pairs around a limit matter as well: seven and nine digits, axis -1 and 9 for a
// range of 0 to 8. ParentItem is refused both for Arm_L itself and for a bone under it, since
// either would close a loop. DynamicUpdate 99999999999 is made of digits but does not fit a 32-bit
// integer.
INSTANTIATE_TEST_SUITE_P(
    Lines, Rejection,
    testing::Values(
        BadLine{"", "empty"}, BadLine{"RefreshNow\n", "line break"}, BadLine{"RefreshNow\r", "line break"},
        BadLine{"AddChildBone Arm_R\nEditObjects", "line break"}, BadLine{"Clone 2", "one copy"},
        BadLine{"refreshnow", "unknown command"}, BadLine{" RefreshNow", "unknown command"},
        BadLine{"RefreshNow ", "no arguments"}, BadLine{"EditObjects now", "no arguments"},
        BadLine{"EnableIK 1", "no arguments"}, BadLine{"SelectItem", "eight"}, BadLine{"SelectItem ", "eight"},
        BadLine{"SelectItem 4000003", "eight"}, BadLine{"SelectItem 040000003", "eight"},
        BadLine{"SelectItem " + kArm + " ", "eight"}, BadLine{"SelectItem  " + kArm, "eight"},
        BadLine{"SelectItem 4000000g", "eight"}, BadLine{"SelectItem 4000000a", "eight"},
        BadLine{"SelectItem 00005A1D", "no item"}, BadLine{"SelectItem 7FFFFFFF", "no item"},
        BadLine{"SelectItem 00000000", "no item"}, BadLine{"AddBone", "name"}, BadLine{"AddBone ", "name"},
        BadLine{"AddChildBone ", "name"}, BadLine{"AddBone Arm_R", "neither", "Key"},
        BadLine{"AddChildBone Arm_R", "not a bone", "Rig"}, BadLine{"DynamicUpdate", "1 integer"},
        BadLine{"DynamicUpdate ", "1 integer"}, BadLine{"DynamicUpdate x", "1 integer"},
        BadLine{"DynamicUpdate 1 2", "1 integer"}, BadLine{"DynamicUpdate 1.5", "1 integer"},
        BadLine{"DynamicUpdate +1", "1 integer"}, BadLine{"DynamicUpdate 99999999999", "1 integer"},
        // Commands on the current item: wrong values, loops, no bone.
        BadLine{"LimitH 1", "no arguments"}, BadLine{"HLimits 1", "2 numbers"}, BadLine{"HLimits a b", "2 numbers"},
        BadLine{"HLimits 1  2", "2 numbers"}, BadLine{"HController 1.5", "1 integer"},
        BadLine{"LockAxis 9 1", "axis from 0 to 8"}, BadLine{"LockAxis -1 1", "axis from 0 to 8"},
        BadLine{"LockAxis 3 2", "0 or 1"}, BadLine{"LockAxis 3", "2 integers"}, BadLine{"ItemActive 2", "0 or 1"},
        BadLine{"ItemLock -1", "0 or 1"}, BadLine{"ItemColor -1", "colour"}, BadLine{"ItemVisibility -2", "visibility"},
        BadLine{"PathAlignMaxLookSteps -1", "steps"}, BadLine{"TargetItem", "or 0"}, BadLine{"TargetItem 000", "eight"},
        BadLine{"GoalItem 10000099", "no item"}, BadLine{"ParentItem " + kArm, "below the item itself"},
        BadLine{"ParentItem 40000005", "below the item itself"}, BadLine{"Rename ", "name"},
        BadLine{"Clone 0", "one copy"}, BadLine{"Clone", "1 integer"}, BadLine{"BoneTwist", "not a bone", "Key"},
        BadLine{"BoneRestPosition 1 2", "3 numbers", "Arm_L"}, BadLine{"BoneWeightMapName ", "name"},
        BadLine{"ItemIconScale 1", "not a bone", "Rig"}, BadLine{"PivotRotation 1 2 x", "3 numbers"},
        BadLine{"EnableXH 1", "no arguments"}, BadLine{"MoveTool now", "no arguments"}));

// With nothing selected there is no current item to act on.
TEST(EvaluatorEmpty, CommandsOnTheCurrentItemAreRejected) {
  sim::Host host(simtest::makeRig().scene, {});
  host.scene().select({});
  sim::Scene before = host.scene();
  // These lines are well formed, so the absent selection is the one thing to refuse. BoneTwist
  // must report that too, and not that the item is not a bone.
  for (const char *line : {"LimitH", "Rename X", "Clone 1", "ItemActive 1", "EnableXH", "BoneTwist", "ParentItem 0"}) {
    EXPECT_EQ(host.commandSink()->evaluate(host.commandSink()->data, line), 0) << line;
    EXPECT_NE(host.commands().back().error.find("no item is selected"), std::string::npos) << line;
  }
  EXPECT_EQ(host.scene(), before);
}

// Every command word of the table is found, and no other.
TEST(CommandTable, FindsEveryWordOfItsRows) {
  // Compares addresses, not words: the table has to be the same object on each call, and a word
  // listed twice would fail because one lookup cannot return both rows.
  for (const sim::CommandRow &row : sim::commandTable()) EXPECT_EQ(sim::findCommand(row.word), &row) << row.word;
  // "Limit" and "LimitS" are beginnings of real words such as LimitSZ, so a lookup by prefix would
  // be caught here.
  EXPECT_EQ(sim::findCommand("Limit"), nullptr);
  EXPECT_EQ(sim::findCommand("LimitS"), nullptr);
  EXPECT_EQ(sim::findCommand("ZZZ"), nullptr);
  EXPECT_EQ(sim::findCommand(""), nullptr);
  // The loop above passes on an empty table; this lower bound does not.
  EXPECT_GE(sim::commandTable().size(), 90u);
}

TEST(EvaluatorEmpty, AddBoneWithNothingSelectedIsRejected) {
  sim::Host host(simtest::makeRig().scene, {});
  host.scene().select({});
  // Taken after the selection is cleared, so it also shows that a refused AddBone uses up no
  // serial number.
  sim::Scene before = host.scene();
  EXPECT_EQ(host.commandSink()->evaluate(host.commandSink()->data, "AddBone X"), 0);
  EXPECT_EQ(host.commandSink()->evaluate(host.commandSink()->data, "AddChildBone X"), 0);
  EXPECT_EQ(host.scene(), before);
}

}  // namespace
