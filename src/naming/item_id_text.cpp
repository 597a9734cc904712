#include "naming/item_id_text.h"

namespace tarvelo {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kIdDigits = 8;

}  // namespace

void formatItemId(std::uint32_t value, char *out, unsigned flags) noexcept {
  if ((flags & kIdPrefix) != 0) {
    *out++ = '0';
    *out++ = (flags & kIdLowerX) != 0 ? 'x' : 'X';
  }
  for (int i = 0; i < kIdDigits; ++i) out[i] = '0';
  if ((flags & kIdTerminate) != 0) out[kIdDigits] = '\0';
  // Digits fill in from the right; the zeros already written stand for the
  // leading nibbles that are zero.
  for (int i = kIdDigits - 1; value != 0; --i) {
    out[i] = kHexDigits[value & 0xFu];
    value >>= 4;
  }
}

}  // namespace tarvelo
