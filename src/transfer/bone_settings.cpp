#include "transfer/bone_settings.h"

#include <array>

#include "naming/command_line.h"
#include "naming/real_text.h"
#include "contract/build_thresholds.h"
#include "run/option_word.h"
#include "run/send_command.h"
#include "transfer/vector_lines.h"
#include "transfer/weight_map_reference.h"

namespace tarvelo {
namespace {

// Every number of these lines but the rest vectors' goes out with " %g".
void sendReals(const CommandSink &sink, const char *word, const double *values, int count) noexcept {
  sendCommand(sink, FixedLine(word).reals(values, count, kRealDigitsDefault).text());
}

void sendReal(const CommandSink &sink, const char *word, double value) noexcept { sendReals(sink, word, &value, 1); }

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
  sendReals(sink, word, amounts.data(), 2);
}

void copyRest(const CommandSink &sink, const BoneInfoService &bones, ItemId source, bool mirror) noexcept {
  std::array<double, 3> position{};
  bones.restParam(source, ITEM_PARAM_POSITION, position.data());
  sendPositionLine(sink, "BoneRestPosition", position, mirror);
  std::array<double, 3> rotation{};
  bones.restParam(source, ITEM_PARAM_ROTATION, rotation.data());
  sendRotationLine(sink, "BoneRestRotation", rotation, mirror);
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
  // Build 1447 gives these from the table it was asked for as version 3,
  // at version 5's offsets (host/bone_info.h).
  // The twist bit is the source's alone: a new joint bone has no twist.
  if (bones.v5.boneType(source) == BONE_TYPE_JOINT) {
    sendCommand(sink, "BoneType 1");
    if (sourceFlags & BONE_FLAG_TWIST) {
      sendCommand(sink, "BoneTwist");
      sendReal(sink, "BoneTwistAmount", bones.v5.twist(source));
    }
  }
  if (optionWord & kOptionIconScale) sendReal(sink, "ItemIconScale", restLength);
}

}  // namespace tarvelo
