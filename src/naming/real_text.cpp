#include "naming/real_text.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace tarvelo {
namespace {

// printf's texts for the values that have no digits.  std::to_chars would
// give them too, but not with the same text on every platform.
std::string_view nonFiniteText(double value) noexcept {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return std::signbit(value) ? "-inf" : "inf";
}

// 10 to the power of each number of significant digits: the whole
// numbers below it are written by %g as their digits alone.
constexpr double kWholeBelow[kRealDigitsMax + 1] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
constexpr int kWholeTextMax = 1 + kRealDigitsMax;  // "-99999999"

// A whole number of at most `significant` digits, as %g writes it (its
// sign, -0 too, and its digits), which most values of a rig are: written
// without the general conversion's search for the shortest digits.
// False, with nothing written, for any other value.
bool writeWhole(char *out, double value, int significant, int &length) noexcept {
  const double magnitude = std::fabs(value);
  if (!(magnitude < kWholeBelow[significant])) return false;
  const auto whole = static_cast<std::uint32_t>(magnitude);  // below 10^8, so it fits
  if (whole != magnitude) return false;
  char *at = out;
  if (std::signbit(value)) *at++ = '-';
  at = std::to_chars(at, out + kWholeTextMax, whole).ptr;
  length = static_cast<int>(at - out);
  return true;
}

// %g writes a value without an exponent when its decimal exponent lies
// from kLowestPlainExponent up to one below its number of significant
// digits.  kPlainPowers holds 10 to each such exponent (and to one past
// the highest); kDecimalFactors 10 to each number of decimals the digits
// can then reach, kRealDigitsMax - 1 - kLowestPlainExponent at most.
constexpr int kLowestPlainExponent = -4;
constexpr double kPlainPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
constexpr double kDecimalFactors[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
constexpr int kPlainTextMax = 1 + 2 + kRealDigitsMax - 1 - kLowestPlainExponent;  // "-0.00012345678"
struct ZeroStep {
  int zeros;
  std::uint32_t power;
};
constexpr ZeroStep kTrailingZeroSteps[] = {{4, 10000u}, {2, 100u}, {1, 10u}};
static_assert(kPlainTextMax < kRealFieldMax && std::size(kPlainPowers) == kRealDigitsMax - kLowestPlainExponent + 1);

// A value of the range %g writes without an exponent that is a decimal of
// at most `significant` digits (0.25, -12.5), which most values of a rig
// that are not whole are, as %g writes it: its digits with the point at its
// place and no trailing zeros, without the general conversion's rounding
// at a precision.  It is such a decimal when its digits, scaled to whole
// units of its last significant place, divide back to the very value: a
// double of this range then carries more than 15 digits, so no other
// decimal of as few digits lies as near to it, and %g rounds to that one.
// False, with nothing written, for any other value.
bool writePlainDecimal(char *out, double value, int significant, int &length) noexcept {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= kPlainPowers[0]) || !(magnitude < kWholeBelow[significant])) return false;
  int exponent = kLowestPlainExponent;
  while (magnitude >= kPlainPowers[exponent - kLowestPlainExponent + 1]) ++exponent;
  int decimals = significant - 1 - exponent;
  const double factor = kDecimalFactors[decimals];
  // The nearest whole number of units of the last place (below 10^8 + 1).
  auto digits = static_cast<std::uint32_t>(magnitude * factor + 0.5);
  if (!(digits < kWholeBelow[significant]) || digits / factor != magnitude) return false;
  // %g leaves out the zeros that end the decimals: at most seven, as the
  // digits are below 10^8 and not 0, so four, two and one take any of them.
  for (const auto [zeros, power] : kTrailingZeroSteps) {
    if (decimals >= zeros && digits % power == 0) {
      digits /= power;
      decimals -= zeros;
    }
  }
  char text[kRealDigitsMax];
  const int count = static_cast<int>(std::to_chars(text, text + kRealDigitsMax, digits).ptr - text);
  char *at = out;
  if (std::signbit(value)) *at++ = '-';
  if (count > decimals) {
    at = std::copy(text, text + count - decimals, at);
    if (decimals > 0) *at++ = '.';
  } else {
    *at++ = '0';
    *at++ = '.';
    at = std::fill_n(at, decimals - count, '0');
  }
  at = std::copy(text + count - std::min(count, decimals), text + count, at);
  length = static_cast<int>(at - out);
  return true;
}

int writeReal(char *out, double value, int significant) noexcept {
  if (!std::isfinite(value)) {
    std::string_view text = nonFiniteText(value);
    std::memcpy(out, text.data(), text.size());
    return static_cast<int>(text.size());
  }
  if (int length = 0; writeWhole(out, value, significant, length)) return length;
  if (int length = 0; writePlainDecimal(out, value, significant, length)) return length;
  // to_chars with the general format and a precision writes what printf's
  // %.*g writes in the C locale, whatever the current locale.
  const std::to_chars_result result =
      std::to_chars(out, out + kRealFieldMax - 1, value, std::chars_format::general, significant);
  assert(result.ec == std::errc{});
  return static_cast<int>(result.ptr - out);
}

}  // namespace

int appendRealFields(char *out, const double *values, int count, int significant) noexcept {
  if (significant < 1) significant = 1;
  if (significant > kRealDigitsMax) significant = kRealDigitsMax;
  int written = 0;
  for (int i = 0; i < count; ++i) {
    out[written++] = ' ';
    written += writeReal(out + written, values[i], significant);
  }
  out[written] = '\0';
  return written;
}

}  // namespace tarvelo
