// Bone commands on the current item, which must be a bone.  Word-only
// commands switch their bone flag over; value commands set.  Rest
// rotations arrive in degrees and are kept in radians; ranges, lengths,
// strength, amounts, twist and icon scale are kept as they arrive.
#include "host/scene_services.h"
#include "sim/commands/command_handlers.h"
#include "sim/scene/degrees.h"

namespace sim {

std::string toggleBoneFlag(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentBone(context.scene),
                 [&](Item &bone) { bone.boneFlags ^= static_cast<unsigned>(args.operand); });
}

// The host's rule: switching weight-map-only on also switches weight
// normalization on; switching it off leaves normalization as it is.  So a
// bone copied from one with weight-map-only but without normalization
// needs "BoneNormalization" after "BoneWeightMapOnly".
std::string boneWeightMapOnly(CommandContext &context, const CommandArgs &) {
  return applyTo(currentBone(context.scene), [](Item &bone) {
    bone.boneFlags ^= BONE_FLAG_WEIGHT_MAP_ONLY;
    if ((bone.boneFlags & BONE_FLAG_WEIGHT_MAP_ONLY) != 0) bone.boneFlags |= BONE_FLAG_WEIGHT_NORMALIZATION;
  });
}

std::string boneRestPosition(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentBone(context.scene),
                 [&](Item &bone) { bone.restPosition = {args.reals[0], args.reals[1], args.reals[2]}; });
}

std::string boneRestRotation(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentBone(context.scene), [&](Item &bone) {
    bone.restRotation = {degreesToRadians(args.reals[0]), degreesToRadians(args.reals[1]),
                         degreesToRadians(args.reals[2])};
  });
}

std::string boneJointCompAmounts(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentBone(context.scene), [&](Item &bone) { bone.jointComp = {args.reals[0], args.reals[1]}; });
}

std::string boneMuscleFlexAmounts(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentBone(context.scene), [&](Item &bone) { bone.muscleFlex = {args.reals[0], args.reals[1]}; });
}

}  // namespace sim
