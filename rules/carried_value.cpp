#include "rules/carried_value.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rules {

namespace {

bool sameDouble(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// |a - e| <= relative |e| + absolute, with one more denormal step for the
// host's reading of a decimal text at the bottom of the range.
bool within(double expected, double actual, double relative, double absolute) {
  if (std::isnan(expected) || std::isnan(actual)) return std::isnan(expected) && std::isnan(actual);
  if (std::isinf(expected) || std::isinf(actual)) return expected == actual;
  return std::fabs(actual - expected) <=
         relative * std::fabs(expected) + absolute + 2 * std::numeric_limits<double>::denorm_min();
}

}  // namespace

bool carriedAs(Carried how, double expected, double actual, double bound) {
  switch (how) {
    case Carried::Exact: return sameDouble(expected, actual);
    case Carried::EightDigits: return within(expected, actual, 5e-8 * (1 + 0x1p-40), 0.0);
    case Carried::SixDigits: return within(expected, actual, 5e-6 * (1 + 0x1p-40), 0.0);
    case Carried::Degrees: return within(expected, actual, 0x1p-21, kAngleZeroThreshold);
    case Carried::RoundedRadians:
      if (std::fabs(expected) <= kAngleZeroThreshold) return sameDouble(expected, actual);
      return within(expected, actual, 0x1p-22, 0.0);
    case Carried::World: return within(expected, actual, 0.0, bound);
  }
  return false;
}

const char *carriedBound(Carried how) {
  switch (how) {
    case Carried::Exact: return "bit for bit";
    case Carried::EightDigits: return "|a-e| <= 5e-8|e| (\" %.8g\" text)";
    case Carried::SixDigits: return "|a-e| <= 5e-6|e| (\" %g\" text)";
    case Carried::Degrees: return "|a-e| <= 2^-21|e| + 2^-52 (float degrees, \" %.8g\" text)";
    case Carried::RoundedRadians: return "|a-e| <= 2^-22|e|, exact at or below 2^-52 (float degrees)";
    case Carried::World: return "|a-e| <= 1e-6, an axis 2^-22 of the copy's |h|+|p|+|b| more (float degrees)";
  }
  return "";
}

}  // namespace rules
