// The bone settings a clone takes from its source: rest values mirrored in
// X Mirror, the switches sent only where the clone's own flags differ, the
// amounts whenever the source has their switches, and the joint bone
// settings from build 1447 on.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "run/option_word.h"
#include "transfer/bone_settings.h"
#include "transfer_support.h"

namespace {

using transfer_test::Pair;
using transfer_test::TransferHost;
using transfer_test::itemId;
using Lines = std::vector<std::string>;

// The option word is the module's; each test sets it and puts it back.
class BoneSettingsTest : public testing::Test {
 protected:
  // GoogleTest runs this even after a failed expectation in the body, so a failing test cannot
  // pass its option word on to the next one.
  void TearDown() override { tarvelo::optionWord = saved_; }
  // Builds a host for the pair at the given build, sets the mode, runs copyBoneSettings and
  // returns the lines it sent. The weight maps are collected before the copy, so a test has to
  // finish its changes to the pair, setWeightMaps included, before it calls this.
  Lines copy(Pair &pair, std::int32_t cloneMode, unsigned build = sim::kNewestBuild) {
    TransferHost t(pair.scene, build);
    t.run.cloneMode = cloneMode;
    t.collectWeightMaps();
    tarvelo::copyBoneSettings(t.sink(), t.run, itemId(pair.source), itemId(pair.clone));
    return t.lines();
  }

 private:
  // Read while the fixture is constructed, which is before any test body can assign the option
  // word. GoogleTest makes a new fixture for each test, so the value is taken afresh each time.
  tarvelo::OptionWord saved_ = tarvelo::optionWord;
};

constexpr std::int32_t kMirror = tarvelo::kModeMirror;
constexpr std::int32_t kClone = tarvelo::kModeClone;
// The two lines that go out with no flag set, here with the values of a bone whose rest length and
// strength the test left alone. They stand between the range, strength and weight map lines and
// the joint and muscle lines, which is why the tables below split their expectations around them.
const Lines kAlways = {"BoneRestLength 1", "BoneStrength 1"};

// One source with every setting in use, so that the order of the whole sequence is fixed in one
// place. The later tests take the steps apart.
TEST_F(BoneSettingsTest, EverySettingInItsOrder) {
  tarvelo::optionWord = tarvelo::kOptionIconScale;
  Pair pair;
  sim::Item &bone = pair.sourceBone();
  // Bits 1 to 9, all clear on the clone: 0x2 limited range, 0x4 strength multiply, 0x18 weight
  // map, 0x20 and 0x40 joint compensation and its parent form, 0x80 and 0x100 the same for muscle
  // flex, 0x200 twist.
  bone.boneFlags = 0x3FE;
  bone.restPosition = {0.25, -1.5, 2.0};
  // In X Mirror the first and third angle change sign and the second does not: pi, pi/6, pi/2 go
  // out as -180.00002 30 -90.000008. The odd last digits come from the single-precision steps of
  // the conversion.
  bone.restRotation = {std::numbers::pi, std::numbers::pi / 6, std::numbers::pi / 2};
  bone.rangeMin = -0.5;
  bone.rangeMax = 1.25;
  bone.weightMap = "Arm_L";
  // Expected twice: as the rest length and, because the icon scale option is set, as the closing
  // ItemIconScale.
  bone.restLength = 0.4;
  bone.strength = 2.5;
  bone.jointComp = {0.25, 0.75};
  bone.muscleFlex = {0.125, 0.375};
  bone.boneType = 1;
  bone.twist = 0.5;
  transfer_test::setWeightMaps(pair.scene, {"Arm_L"});

  EXPECT_EQ(copy(pair, kMirror),
            (Lines{"BoneRestPosition -0.25 -1.5 2",
                   "BoneRestRotation -180.00002 30 -90.000008",
                   "BoneLimitedRange",
                   "BoneMinRange -0.5",
                   "BoneMaxRange 1.25",
                   "BoneStrengthMultiply",
                   "BoneWeightMapName Arm_L",
                   "BoneWeightMapOnly",
                   "BoneRestLength 0.4",
                   "BoneStrength 2.5",
                   "BoneJointComp",
                   "BoneJointCompParent",
                   "BoneJointCompAmounts 0.25 0.75",
                   "BoneMuscleFlex",
                   "BoneMuscleFlexParent",
                   "BoneMuscleFlexAmounts 0.125 0.375",
                   "BoneType 1",
                   "BoneTwist",
                   "BoneTwistAmount 0.5",
                   "ItemIconScale 0.4"}));
}

struct RestCase {
  const char *name;
  std::int32_t mode;
  sim::Vec3 position;
  sim::Vec3 rotation;
  Lines lines;  // before the rest length and strength
};

class RestValues : public BoneSettingsTest, public testing::WithParamInterface<RestCase> {};

// Position and rotation are tested for zero separately, so a case can expect one line without the
// other. The fixed pair of lines follows in every case, also when both rest values are left out.
TEST_P(RestValues, AreSentWhenNotAllZero) {
  const RestCase &c = GetParam();
  Pair pair;
  pair.sourceBone().restPosition = c.position;
  pair.sourceBone().restRotation = c.rotation;
  Lines expected = c.lines;
  expected.insert(expected.end(), kAlways.begin(), kAlways.end());

  EXPECT_EQ(copy(pair, c.mode), expected);
}

constexpr double kPi = std::numbers::pi;

// Rest values carry eight significant digits, so 1/3 becomes 0.33333333 and 123456789 becomes
// 1.2345679e+08, while the range, length and strength values have six. The zero test counts -0 as
// zero, and once one component is nonzero all three are written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestValues,
    testing::Values(RestCase{"AllZero", kMirror, {0, -0.0, 0}, {-0.0, 0, 0}, {}},
                    // X is negated without a zero test: a zero goes out as -0.
                    RestCase{"MirrorNegatesAZeroX", kMirror, {0, 1, 2}, {}, {"BoneRestPosition -0 1 2"}},
                    RestCase{"CloneKeepsX", kClone, {0, 1, 2}, {}, {"BoneRestPosition 0 1 2"}},
                    RestCase{"EightDigits", kClone, {1.0 / 3, 123456789.0, 1e-300}, {},
                             {"BoneRestPosition 0.33333333 1.2345679e+08 1e-300"}},
                    RestCase{"RotationHalfTurn", kClone, {}, {kPi, 0, 0}, {"BoneRestRotation 180.00002 0 0"}},
                    RestCase{"RotationHalfTurnMirrored", kMirror, {}, {kPi, 0, 0},
                             {"BoneRestRotation -180.00002 0 -0"}},
                    RestCase{"RotationPitchKeepsItsSign", kMirror, {}, {0, -kPi / 2, 0},
                             {"BoneRestRotation -0 -90.000008 -0"}},
                    // Tested on the radians: a tiny angle is sent, unconverted.
                    RestCase{"TinyRotationIsNotZero", kClone, {}, {0, 0, 1e-17}, {"BoneRestRotation 0 0 1e-17"}}),
    [](const testing::TestParamInfo<RestCase> &info) { return std::string(info.param.name); });

struct FlagCase {
  const char *name;
  unsigned source;
  unsigned clone;
  // Range and strength multiply lines come here; joint compensation and muscle flex lines belong
  // in the next field.
  Lines before;  // before the rest length and strength
  Lines after;
};

class Switches : public BoneSettingsTest, public testing::WithParamInterface<FlagCase> {};

// The switch commands carry no on or off value, so one is expected exactly where source and clone
// differ, in either direction. The amounts depend on the source alone.
TEST_P(Switches, FollowTheClonesOwnFlags) {
  const FlagCase &c = GetParam();
  Pair pair;
  pair.sourceBone().boneFlags = c.source;
  // The two limits differ in size as well as sign, so a mirrored or swapped range would show,
  // although the copy runs in X Mirror.
  pair.sourceBone().rangeMin = -0.5;
  pair.sourceBone().rangeMax = 1.25;
  pair.sourceBone().jointComp = {0.25, 0.75};
  pair.sourceBone().muscleFlex = {0.125, 0.375};
  pair.cloneBone().boneFlags = c.clone;
  Lines expected = c.before;
  expected.insert(expected.end(), kAlways.begin(), kAlways.end());
  expected.insert(expected.end(), c.after.begin(), c.after.end());

  EXPECT_EQ(copy(pair, kMirror), expected);
}

// MuscleFlexSwapped shows both rules: 0x100 against 0x80 differ in both bits, so both switches go
// out, and the source's one set bit is enough for the amounts. With the bits on the clone only, as
// in JointCompOnTheClone, the switches go out without amounts.
INSTANTIATE_TEST_SUITE_P(
    Cases, Switches,
    testing::Values(
        FlagCase{"NoneSet", 0, 0, {}, {}},
        FlagCase{"RangeOnBoth", 0x2, 0x2, {"BoneMinRange -0.5", "BoneMaxRange 1.25"}, {}},
        FlagCase{"RangeOnTheSource", 0x2, 0, {"BoneLimitedRange", "BoneMinRange -0.5", "BoneMaxRange 1.25"}, {}},
        FlagCase{"RangeOnTheClone", 0, 0x2, {"BoneLimitedRange"}, {}},
        FlagCase{"StrengthMultiplyOnTheSource", 0x4, 0, {"BoneStrengthMultiply"}, {}},
        FlagCase{"StrengthMultiplyOnTheClone", 0, 0x4, {"BoneStrengthMultiply"}, {}},
        FlagCase{"StrengthMultiplyOnBoth", 0x4, 0x4, {}, {}},
        // The amounts follow the source's switches, also where no switch is sent.
        FlagCase{"JointCompOnBoth", 0x20, 0x20, {}, {"BoneJointCompAmounts 0.25 0.75"}},
        FlagCase{"JointCompParentOnTheSource", 0x40, 0, {}, {"BoneJointCompParent", "BoneJointCompAmounts 0.25 0.75"}},
        FlagCase{"JointCompOnTheClone", 0, 0x60, {}, {"BoneJointComp", "BoneJointCompParent"}},
        FlagCase{"MuscleFlexSwapped", 0x100, 0x80, {}, {"BoneMuscleFlex", "BoneMuscleFlexParent",
                                                         "BoneMuscleFlexAmounts 0.125 0.375"}},
        FlagCase{"MuscleFlexOnBoth", 0x180, 0x180, {}, {"BoneMuscleFlexAmounts 0.125 0.375"}},
        // The weight map bits belong to the weight map step, the twist to
        // joint bones: neither is compared here.
        FlagCase{"WeightMapAndTwistBitsOnTheClone", 0, 0x218, {}, {}},
        FlagCase{"TwistOfABoneThatIsNoJoint", 0x200, 0, {}, {}}),
    [](const testing::TestParamInfo<FlagCase> &info) { return std::string(info.param.name); });

// Numbers in the six-digit form, unmirrored, whatever their size or sign.
TEST_F(BoneSettingsTest, ValuesAreCopiedInTheShortForm) {
  Pair pair;
  sim::Item &bone = pair.sourceBone();
  // 0x80, 0x20 and 0x2: muscle flex, joint compensation and limited range, the switches that bring
  // amounts with them.
  bone.boneFlags = 0xA2;
  bone.rangeMin = -0.0;
  // Seven digits before the point do not fit the six-digit form, so this turns to an exponent,
  // 1.23457e+06, while 100000 below still fits and stays plain.
  bone.rangeMax = 1234567.0;
  bone.restLength = 0.123456789;
  bone.strength = 1e-300;
  bone.jointComp = {-2.5, 1e20};
  bone.muscleFlex = {100000.0, -0.000012345678};

  EXPECT_EQ(copy(pair, kMirror),
            (Lines{"BoneLimitedRange", "BoneMinRange -0", "BoneMaxRange 1.23457e+06", "BoneRestLength 0.123457",
                   "BoneStrength 1e-300", "BoneJointComp", "BoneJointCompAmounts -2.5 1e+20", "BoneMuscleFlex",
                   "BoneMuscleFlexAmounts 100000 -1.23457e-05"}));
}

struct JointCase {
  const char *name;
  unsigned build;
  int type;
  unsigned flags;
  bool iconScale;
  Lines after;  // after the rest length and strength
};

class JointBones : public BoneSettingsTest, public testing::WithParamInterface<JointCase> {};

// The source gets a twist amount in every case, so a missing BoneTwistAmount line is due to the
// build, the type or the flag and not to the value.
TEST_P(JointBones, FromBuild1447On) {
  const JointCase &c = GetParam();
  tarvelo::optionWord = c.iconScale ? tarvelo::kOptionIconScale : 0;
  Pair pair;
  pair.sourceBone().boneType = c.type;
  pair.sourceBone().boneFlags = c.flags;
  pair.sourceBone().twist = -12.5;
  // Two thirds is written as 0.666667 in both the rest length and the icon scale line, which shows
  // that the icon scale uses the same short form.
  pair.sourceBone().restLength = 2.0 / 3;
  Lines expected = {"BoneRestLength 0.666667", "BoneStrength 1"};
  expected.insert(expected.end(), c.after.begin(), c.after.end());

  EXPECT_EQ(copy(pair, kClone, c.build), expected);
}

// Build 1446 sends none of these lines even with type, flag and option all set. From 1447 on, type
// 1 sends its type, and its twist only with 0x200; type 2 sends neither. The icon scale follows
// the option alone, whatever the bone type.
INSTANTIATE_TEST_SUITE_P(
    Cases, JointBones,
    testing::Values(JointCase{"Build1446", 1446, 1, 0x200, true, {}},
                    JointCase{"Build1447", 1447, 1, 0x200, true,
                              {"BoneType 1", "BoneTwist", "BoneTwistAmount -12.5", "ItemIconScale 0.666667"}},
                    JointCase{"JointWithoutTwist", 1447, 1, 0, false, {"BoneType 1"}},
                    JointCase{"OtherType", 1447, 2, 0x200, false, {}},
                    JointCase{"IconScaleAlone", 1447, 0, 0, true, {"ItemIconScale 0.666667"}}),
    [](const testing::TestParamInfo<JointCase> &info) { return std::string(info.param.name); });

}  // namespace
