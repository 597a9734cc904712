// How a value travels from a source to its clone, and how closely the
// clone's value must therefore match: the bound of each way is stated
// here, once.
#ifndef TARVELO_RULES_CARRIED_VALUE_H
#define TARVELO_RULES_CARRIED_VALUE_H

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rules {

// The angle conversions leave a component of this magnitude or less as it is.
inline constexpr double kAngleZeroThreshold = 0x1p-52;

enum class Carried {
  // Passed as the double itself (a key written through the envelope
  // service, an integer, a copy made by the host): equal bit for bit.
  Exact,
  // Written with " %.8g" and read back by the host: eight significant
  // digits, |a - e| <= 5e-8 |e|.
  EightDigits,
  // Written with " %g": six significant digits, |a - e| <= 5e-6 |e|.
  SixDigits,
  // An angle in radians sent as " %.8g" degrees: turned into single-
  // precision degrees (the nudge 1 + 7.6e-8, three float roundings of
  // 2^-24 each and the float pi's 2.8e-8), then eight digits (5e-8), then
  // back to radians by the host: |a - e| <= 2^-21 |e|.  A component of
  // magnitude 2^-52 or less is sent unconverted, as if it were degrees,
  // and so comes back scaled by pi/180: |a - e| <= 2^-52 more.
  Degrees,
  // An angle rounded through single-precision degrees and back to radians
  // (the rotation keys of a copied target or goal): three float roundings
  // and the float pi, |a - e| <= 2^-22 |e|; 2^-52 or less unchanged.
  RoundedRadians,
  // A world position or axis direction that a copied target or goal makes
  // of its keys, held to its source's: |a - e| <= the comparison's bound
  // (kWorldTolerance, and for an axis the rounding of the copy's angles).
  World,
};

// The bound of a copy's world position and axes against its source's.
inline constexpr double kWorldTolerance = 1e-6;

namespace carried_detail {

inline bool sameDouble(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// |a - e| <= relative |e| + absolute, with one more denormal step for the
// host's reading of a decimal text at the bottom of the range.
inline bool within(double expected, double actual, double relative, double absolute) {
  if (std::isnan(expected) || std::isnan(actual)) return std::isnan(expected) && std::isnan(actual);
  if (std::isinf(expected) || std::isinf(actual)) return expected == actual;
  return std::fabs(actual - expected) <=
         relative * std::fabs(expected) + absolute + 2 * std::numeric_limits<double>::denorm_min();
}

}  // namespace carried_detail

// Whether `actual` is `expected` as carried that way; `bound` is World's.
// Inline: it is the test of nearly every comparison.
inline bool carriedAs(Carried how, double expected, double actual, double bound = 0.0) {
  using carried_detail::sameDouble;
  using carried_detail::within;
  switch (how) {
    case Carried::Exact: return sameDouble(expected, actual);
    // Equal values are within these fixed bounds; nearly every value
    // compared is, so the test of the bound is left for the others.
    case Carried::EightDigits: return expected == actual || within(expected, actual, 5e-8 * (1 + 0x1p-40), 0.0);
    case Carried::SixDigits: return expected == actual || within(expected, actual, 5e-6 * (1 + 0x1p-40), 0.0);
    case Carried::Degrees: return expected == actual || within(expected, actual, 0x1p-21, kAngleZeroThreshold);
    case Carried::RoundedRadians:
      if (std::fabs(expected) <= kAngleZeroThreshold) return sameDouble(expected, actual);
      return expected == actual || within(expected, actual, 0x1p-22, 0.0);
    case Carried::World: return within(expected, actual, 0.0, bound);
  }
  return false;
}

// The bound in words, for reports and the rules table.
const char *carriedBound(Carried how);

}  // namespace rules

#endif
