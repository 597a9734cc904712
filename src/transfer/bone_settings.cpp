#include "transfer/bone_settings.h"

#include <array>

#include "naming/command_line.h"
#include "naming/real_text.h"
#include "shell/build_thresholds.h"
#include "shell/option_word.h"
#include "shell/send_command.h"
#include "transfer/angle_conversion.h"
#include "transfer/weight_map_reference.h"

namespace tarvelo {
namespace {

constexpr int kJointBoneType = 1;

void sendReals(const CommandSink &sink, const char *word, const double *values, int count, int significant) noexcept {
  sendCommand(sink, FixedLine(word).reals(values, count, significant).text());
}

void sendReal(const CommandSink &sink, const char *word, double value) noexcept {
  sendReals(sink, word, &value, 1, kRealDigitsDefault);
}

// A switch is sent only where the clone's own flag differs from the
// source's: the command switches over, it does not set.
void toggleWhereDifferent(const CommandSink &sink, unsigned differing, unsigned bit, const char *word) noexcept {
  if (differing & bit) sendCommand(sink, word);
}

// The two amounts of a pair of switches (for the bone itself and for its
// parent), sent whenever the source has either switch on.
void sendAmounts(const CommandSink &sink, const char *word, ItemId source, unsigned sourceFlags, unsigned bits,
                 decltype(BoneInfoService::jointComp) read) noexcept {
  if ((sourceFlags & bits) == 0) return;
  std::array<double, 2> amounts{};
  read(source, &amounts[0], &amounts[1]);
  sendReals(sink, word, amounts.data(), 2, kRealDigitsDefault);
}

void copyRest(const CommandSink &sink, const BoneInfoService &bones, ItemId source, bool mirror) noexcept {
  std::array<double, 3> position{};
  bones.restParam(source, ITEM_PARAM_POSITION, position.data());
  if (nonZeroMask(position) != 0) {
    if (mirror) position[0] = -position[0];
    sendReals(sink, "BoneRestPosition", position.data(), 3, kRealDigitsMax);
  }
  std::array<double, 3> rotation{};
  bones.restParam(source, ITEM_PARAM_ROTATION, rotation.data());
  if (nonZeroMask(rotation) != 0) {
    radiansToDegrees(rotation);
    if (mirror) {
      rotation[0] = -rotation[0];
      rotation[2] = -rotation[2];
    }
    sendReals(sink, "BoneRestRotation", rotation.data(), 3, kRealDigitsMax);
  }
}

}  // namespace

void copyBoneSettings(const CommandSink &sink, const RunContext &run, ItemId source, ItemId clone) noexcept {
  const BoneInfoService &bones = *run.boneInfo;
  const unsigned sourceFlags = bones.boneFlags(source);
  const unsigned differing = sourceFlags ^ bones.boneFlags(clone);

  copyRest(sink, bones, source, run.cloneMode == kModeMirror);

  toggleWhereDifferent(sink, differing, BONE_FLAG_LIMITED_RANGE, "BoneLimitedRange");
  if (sourceFlags & BONE_FLAG_LIMITED_RANGE) {
    double min = 0.0;
    double max = 0.0;
    bones.rangeLimits(source, &min, &max);
    sendReal(sink, "BoneMinRange", min);
    sendReal(sink, "BoneMaxRange", max);
  }
  toggleWhereDifferent(sink, differing, BONE_FLAG_STRENGTH_MULTIPLY, "BoneStrengthMultiply");

  copyWeightMapReference(sink, run, source, clone, sourceFlags);

  const double restLength = bones.restLength(source);
  sendReal(sink, "BoneRestLength", restLength);
  sendReal(sink, "BoneStrength", bones.boneStrength(source));

  toggleWhereDifferent(sink, differing, BONE_FLAG_JOINT_COMP, "BoneJointComp");
  toggleWhereDifferent(sink, differing, BONE_FLAG_JOINT_COMP_PARENT, "BoneJointCompParent");
  sendAmounts(sink, "BoneJointCompAmounts", source, sourceFlags, BONE_FLAG_JOINT_COMP | BONE_FLAG_JOINT_COMP_PARENT,
              bones.jointComp);
  toggleWhereDifferent(sink, differing, BONE_FLAG_MUSCLE_FLEX, "BoneMuscleFlex");
  toggleWhereDifferent(sink, differing, BONE_FLAG_MUSCLE_FLEX_PARENT, "BoneMuscleFlexParent");
  sendAmounts(sink, "BoneMuscleFlexAmounts", source, sourceFlags, BONE_FLAG_MUSCLE_FLEX | BONE_FLAG_MUSCLE_FLEX_PARENT,
              bones.muscleFlex);

  if (run.buildNumber < kBuildJointBone) return;
  // The twist bit is the source's alone: a new joint bone has no twist.
  if (bones.boneType(source) == kJointBoneType) {
    sendCommand(sink, "BoneType 1");
    if (sourceFlags & BONE_FLAG_TWIST) {
      sendCommand(sink, "BoneTwist");
      sendReal(sink, "BoneTwistAmount", bones.twist(source));
    }
  }
  if (optionWord & kOptionIconScale) sendReal(sink, "ItemIconScale", restLength);
}

}  // namespace tarvelo
