// The mirror image across the YZ plane ("X Mirror"), in the three forms
// that the plug-in writes it:
//
// - keys: position X, heading and bank change sign unless they compare
//   equal to zero, so that a key never becomes a negative zero (a NaN
//   changes sign too);
// - vectors sent as command text: the same components always change sign,
//   so that a zero goes out as a negative zero, as Layout itself writes a
//   mirrored zero;
// - limit ranges of position X, heading and bank: swapped and negated,
//   [min, max] becoming [-max, -min].
//
// StdClone changes nothing; each caller applies these only in X Mirror.
#ifndef TARVELO_TRANSFER_X_MIRROR_H
#define TARVELO_TRANSFER_X_MIRROR_H

#include <array>

#include "transfer/axis_names.h"

namespace tarvelo {

// The channels whose values change sign in X Mirror.
inline constexpr std::array<int, 3> kMirroredChannels = {kPositionX, kHeading, kBank};

// A key's value mirrored: its sign changed unless it compares equal to zero.
constexpr double mirroredKeyValue(double value) noexcept { return value != 0.0 ? -value : value; }

// The key rule on the nine channel values of an item.
void mirrorChannelValues(std::array<double, kChannelCount> &values) noexcept;

// The text rule on a position vector x y z: x changes sign.
void mirrorPositionVector(std::array<double, kAxesPerParameter> &position) noexcept;

// The text rule on a rotation vector heading pitch bank: heading and bank
// change sign.
void mirrorRotationVector(std::array<double, kAxesPerParameter> &rotation) noexcept;

// The range rule on one axis's limits.
void mirrorRange(double &min, double &max) noexcept;

}  // namespace tarvelo

#endif
