// Writing JSON on one line.
#include "sim/files/json_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

namespace sim {

namespace {

// A text that is written as it is: printable ASCII without a quote or a
// backslash.  Any other goes through nlohmann's writer, for its escapes
// and its replacement of what is not UTF-8.
bool isPlainText(std::string_view text) {
  for (char c : text) {
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
  }
  return true;
}


// The layout of nlohmann's writer for the shortest digits of a double,
// `digits` times ten to `exponent` (the exponent of the first digit):
// plain digits with the point among them, or after them with ".0", while
// the point is at most 15 places to the right of the first digit and at
// most 4 to its left, else d.ddde+XX with at least two exponent digits.
// Written at `at`, which has room for kMostNumberChars; gives the end.
constexpr std::size_t kMostNumberChars = 32;  // 17 digits, a point, e-308
char *writeNumber(char *at, std::string_view digits, int exponent) {
  constexpr int kMostPlaces = 15;
  constexpr int kLeastPlaces = -4;
  const auto put = [&at](std::string_view piece) { at = std::copy(piece.begin(), piece.end(), at); };
  const auto zeros = [&at](int count) { at = std::fill_n(at, count, '0'); };
  const int count = static_cast<int>(digits.size());
  const int point = exponent + 1;  // digits before the point
  if (count <= point && point <= kMostPlaces) {
    put(digits);
    zeros(point - count);
    put(".0");
  } else if (0 < point && point <= kMostPlaces) {
    put(digits.substr(0, static_cast<std::size_t>(point)));
    put(".");
    put(digits.substr(static_cast<std::size_t>(point)));
  } else if (kLeastPlaces < point && point <= 0) {
    put("0.");
    zeros(-point);
    put(digits);
  } else {
    put(digits.substr(0, 1));
    if (count > 1) {
      put(".");
      put(digits.substr(1));
    }
    char power[16];  // e-308 at the most; room for any int, which the compiler cannot rule out
    const int length = std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    put(std::string_view(power, static_cast<std::size_t>(length)));
  }
  return at;
}

// Powers of ten, each a double exactly, for the numbers of few places.
constexpr std::array<double, 7> kFewPlaces{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
// Integers below this are doubles exactly, and so are their quotients by
// the powers above correctly rounded.
constexpr double kLeastInexactInteger = 1e15;

}  // namespace

void JsonLine::grow(std::size_t size) {
  buffer_.resize(std::max(2 * buffer_.size(), used_ + size));
}

void JsonLine::append(std::string_view piece) {
  std::memcpy(room(piece.size()), piece.data(), piece.size());
  used_ += piece.size();
}

void JsonLine::text(std::string_view value) {
  separate();
  if (!isPlainText(value)) {
    append(nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return;
  }
  char *at = room(value.size() + 2);
  *at = '"';
  std::memcpy(at + 1, value.data(), value.size());
  at[1 + value.size()] = '"';
  used_ += value.size() + 2;
}

void JsonLine::boolean(bool value) {
  separate();
  append(value ? std::string_view("true") : std::string_view("false"));
}

void JsonLine::null() {
  separate();
  append(std::string_view("null"));
}

void JsonLine::writeNumberAt(std::string_view digits, int exponent) {
  char *at = room(kMostNumberChars);
  used_ = static_cast<std::size_t>(writeNumber(at, digits, exponent) - buffer_.data());
}

void JsonLine::number(double value) {
  separate();
  if (std::signbit(value)) append('-');
  value = std::fabs(value);
  if (value == 0) {
    append(std::string_view("0.0"));
    return;
  }
  // A number of few decimal places (0.25, 57.5) is that many places'
  // digits, found by a multiplication: a double of at most 15 digits is
  // that integer divided by the power of ten, correctly rounded, so that
  // the fewest places that give it back give the shortest digits.
  for (std::size_t places = 0; places < kFewPlaces.size(); ++places) {
    const double scaled = std::round(value * kFewPlaces[places]);
    if (scaled >= kLeastInexactInteger) break;
    if (scaled / kFewPlaces[places] != value) continue;
    char digits[24];
    const char *last = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(scaled)).ptr;
    const auto count = static_cast<int>(last - digits);
    writeNumberAt(std::string_view(digits, static_cast<std::size_t>(count)), count - 1 - static_cast<int>(places));
    return;
  }
  // Else the shortest digits that read back as the double, in the form
  // d.ddde[+-]x: split into the digits and the exponent.
  char text[32];
  const char *end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  const std::string_view written(text, static_cast<std::size_t>(end - text));
  const std::size_t e = written.find('e');
  // The digits without the point, in place: the first moves up to it.
  if (e > 1) text[1] = text[0];
  const std::string_view digits = e > 1 ? written.substr(1, e - 1) : written.substr(0, 1);
  int exponent = 0;
  std::from_chars(written.data() + e + (written[e + 1] == '+' ? 2 : 1), end, exponent);
  writeNumberAt(digits, exponent);
}

}  // namespace sim
