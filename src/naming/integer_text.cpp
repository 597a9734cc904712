/*
 * Takes digits off the magnitude from the right into a scratch array, then writes sign, fill and
 * digits to out from the left.
 */
#include "naming/integer_text.h"

namespace tarvelo {
namespace {

constexpr int kMaxDigits = 10;  // 4294967295, the largest magnitude

}  // namespace

int formatInteger(std::int32_t value, char *out, unsigned flags) noexcept {
  int written = 0;
  // The magnitude as unsigned, so that -2147483648 keeps all its digits.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    out[written++] = '-';
    // For -5 the cast gave 4294967291, and 0 minus that wraps round to 5.
    magnitude = 0u - magnitude;
  }

  char digits[kMaxDigits];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10u);
    magnitude /= 10u;
  } while (magnitude != 0);

  const int width = static_cast<int>(flags & kIntWidthMask);
  // The sign is already written, so -5 at width 4 with kIntZeroFill gives "-005".
  const char fill = (flags & kIntZeroFill) != 0 ? '0' : ' ';
  while (written + count < width) out[written++] = fill;
  while (count > 0) out[written++] = digits[--count];
  if ((flags & kIntTerminate) != 0) out[written] = '\0';
  return written;
}

}  // namespace tarvelo
