/*
 * Applies the header's per-angle conversions to whole vectors and packs the zero test into bits:
 * (0, 5, -1) gives 2 | 4 = 6.
 */
#include "transfer/angle_conversion.h"

namespace tarvelo {

int nonZeroMask(std::span<const double, 3> vector) noexcept {
  return (vector[0] != 0.0 ? 1 : 0) | (vector[1] != 0.0 ? 2 : 0) | (vector[2] != 0.0 ? 4 : 0);
}

void radiansToDegrees(std::span<double, 3> vector) noexcept {
  for (double &c : vector) c = degreesOf(c);
}

void roundRadians(std::span<double, 3> vector) noexcept {
  for (double &c : vector) c = roundedRadiansOf(c);
}

}  // namespace tarvelo
