// Angles through single-precision degrees, and the all-zero test of a
// vector.
//
// Layout keeps angles in radians, but its own panels and command lines
// work in single-precision degrees.  Both conversions here pass each angle
// through a float in exactly the steps below, so that a clone gets the
// very values that Layout would have shown for its source: every float
// step is rounded to float (no double or extended precision, no fused
// multiply-add; the build keeps -ffp-contract=off and x86-64 evaluates
// float arithmetic in SSE registers at float precision).
#ifndef TARVELO_TRANSFER_ANGLE_CONVERSION_H
#define TARVELO_TRANSFER_ANGLE_CONVERSION_H

#include <bit>
#include <cfloat>
#include <cstdint>
#include <numbers>
#include <span>

namespace tarvelo {

static_assert(FLT_EVAL_METHOD == 0, "float steps must be evaluated at float precision");

// A component whose magnitude does not exceed this is left as it is.
inline constexpr double kAngleZeroThreshold = 0x1p-52;

// 1 / (pi * 2^22 - 1) in double arithmetic.  The factor 1 + kDegreeNudge
// enlarges an angle just enough before it is narrowed that pi radians
// becomes the float 180 + 2^-16, the value Layout shows for it.
inline constexpr double kDegreeNudge = std::bit_cast<double>(std::uint64_t{0x3e745f3087b9f806});
static_assert(kDegreeNudge == 1.0 / (std::numbers::pi * 0x1p22 - 1.0));

// The float nearest pi, and half a turn in float degrees.
inline constexpr float kPiSingle = std::bit_cast<float>(std::uint32_t{0x40490fdb});
static_assert(kPiSingle == std::numbers::pi_v<float>);
inline constexpr float kHalfTurnDegrees = 180.0f;

// pi / 180 in double.
inline constexpr double kRadiansPerDegree = std::bit_cast<double>(std::uint64_t{0x3f91df46a2529d39});
static_assert(kRadiansPerDegree == std::numbers::pi / 180.0);

// True when |c| exceeds the zero threshold; false for a NaN.
constexpr bool convertible(double c) noexcept { return c > kAngleZeroThreshold || c < -kAngleZeroThreshold; }

// One angle in radians as single-precision degrees, nudged (see
// kDegreeNudge).  The product and the sum are rounded separately.
constexpr double degreesOf(double c) noexcept {
  if (!convertible(c)) return c;
  double t = c * kDegreeNudge;
  t = t + c;
  float f = static_cast<float>(t);
  f = f * kHalfTurnDegrees;
  f = f / kPiSingle;
  return static_cast<double>(f);
}

// One angle in radians rounded to a whole float number of degrees and
// back: pi comes back as exactly pi.
constexpr double roundedRadiansOf(double c) noexcept {
  if (!convertible(c)) return c;
  float f = static_cast<float>(c);
  f = f * kHalfTurnDegrees;
  f = f / kPiSingle;
  return static_cast<double>(f) * kRadiansPerDegree;
}

// Bit 1 when x is not zero, 2 for y, 4 for z.  A NaN counts as non-zero,
// -0.0 as zero.
int nonZeroMask(std::span<const double, 3> vector) noexcept;

// Converts the three angles, radians to degrees, in place (degreesOf).
void radiansToDegrees(std::span<double, 3> vector) noexcept;

// Rounds the three angles in place (roundedRadiansOf).
void roundRadians(std::span<double, 3> vector) noexcept;

}  // namespace tarvelo

#endif
