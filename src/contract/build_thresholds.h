// The host builds at which the plug-in changes what it does.  Each constant
// is the first build that has the newer behaviour; every test compares the
// run's buildNumber (unsigned) with `>=` against one of them.
#ifndef TARVELO_CONTRACT_BUILD_THRESHOLDS_H
#define TARVELO_CONTRACT_BUILD_THRESHOLDS_H

#include <cstdint>

namespace tarvelo {

// "LW Interface Info 4" instead of 3; the IK question; the item colour set
// through setItemColor instead of by "ItemColor ".
inline constexpr std::uint32_t kBuildInterfaceInfo4 = 599;
inline constexpr std::uint32_t kBuildIkQuestion = 599;
inline constexpr std::uint32_t kBuildColorService = 599;

// Path alignment also for controller value 4; maximum look steps and the
// reliable distance.
inline constexpr std::uint32_t kBuildPathAlignSteps = 832;

// "LW Item Info 5" instead of 3; the panel's icon scale choice.
inline constexpr std::uint32_t kBuildItemInfo5 = 1292;
inline constexpr std::uint32_t kBuildIconScaleChoice = 1292;

// Axis locks by "LockAxis"; position and scale limits, controllers and
// stiffness; the full-time IK test reversed; bone type, twist and icon
// scale.
inline constexpr std::uint32_t kBuildAllAxes = 1447;
inline constexpr std::uint32_t kBuildJointBone = 1447;

// "LW Interface Info 7" and "LW Bone Info 5".
inline constexpr std::uint32_t kBuildInfo7And5 = 1448;

// The Japanese questions in UTF-8 instead of Shift-JIS.
inline constexpr std::uint32_t kBuildUtf8Questions = 1540;

}  // namespace tarvelo

#endif
