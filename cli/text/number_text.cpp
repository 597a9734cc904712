/*
 * Formats doubles with std::to_chars, which ignores the locale: 1234567 becomes 1.23457e+06.
 */
#include "cli/text/number_text.h"

#include <array>
#include <charconv>

namespace cli {

std::string numberText(double value) {
  // Negative zero compares equal to 0.0, so this drops its sign.
  if (value == 0.0) value = 0.0;
  std::array<char, 32> text{};
  auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 6);
  return std::string(text.data(), written.ptr);
}

}  // namespace cli
