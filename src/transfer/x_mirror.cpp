/*
 * Applies the mirror's sign changes in place, on nine channel values, on a single parameter's
 * three-value vector, or on one axis's range.
 */
#include "transfer/x_mirror.h"

namespace tarvelo {
namespace {

// The components that change sign, as indices into one parameter's vector.
constexpr int kVectorX = kPositionX - kPositionAxes;
constexpr int kVectorHeading = kHeading - kRotationAxes;
constexpr int kVectorBank = kBank - kRotationAxes;

}  // namespace

void mirrorChannelValues(std::array<double, kChannelCount> &values) noexcept {
  for (int index : kMirroredChannels) values[index] = mirroredKeyValue(values[index]);
}

void mirrorPositionVector(std::array<double, kAxesPerParameter> &position) noexcept {
  position[kVectorX] = -position[kVectorX];
}

void mirrorRotationVector(std::array<double, kAxesPerParameter> &rotation) noexcept {
  rotation[kVectorHeading] = -rotation[kVectorHeading];
  rotation[kVectorBank] = -rotation[kVectorBank];
}

// The old minimum is kept because min is overwritten first; without it max would get its own value
// back. Example: -30 to 90 becomes -90 to 30.
void mirrorRange(double &min, double &max) noexcept {
  const double oldMin = min;
  min = -max;
  max = -oldMin;
}

}  // namespace tarvelo
