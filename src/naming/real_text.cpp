#include "naming/real_text.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarvelo {
namespace {

// Room for any %g text of up to 17 significant digits.
constexpr int kScratchSize = 32;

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
  if (!(magnitude < kWholeBelow[significant]) || magnitude != std::trunc(magnitude)) return false;
  char *at = out;
  if (std::signbit(value)) *at++ = '-';
  at = std::to_chars(at, out + kWholeTextMax, static_cast<std::uint32_t>(magnitude)).ptr;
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
  // to_chars with the general format and a precision writes what printf's
  // %.*g writes in the C locale, whatever the current locale.
  char scratch[kScratchSize];
  std::to_chars_result result =
      std::to_chars(scratch, scratch + kScratchSize, value, std::chars_format::general, significant);
  assert(result.ec == std::errc{});
  const int length = static_cast<int>(result.ptr - scratch);
  std::memcpy(out, scratch, static_cast<std::size_t>(length));
  return length;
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
