/*
 * Splits the text after a statement's keyword into words, front to back, turns them into numbers,
 * and formats numbers back into text that the readers accept. word() takes blanks and one word off
 * rest_, and the number readers go through it, so calls must follow the order of the fields on the
 * line. A word that is missing or not wholly a number throws through fail() and failAt(), which
 * add the file's name and line.
 */
#include "sim/files/lws_fields.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "sim/files/scene_file.h"

namespace sim {

namespace {

constexpr std::size_t kQuotedMost = 40;

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmedFront(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  return text;
}

}  // namespace

void failAt(const LwsPlace &place, const std::string &what) {
  throw SceneFileError(*place.fileName + ": line " + std::to_string(place.line + 1) + ": " + what);
}

void LwsFields::fail(const std::string &what) const { failAt(place_, std::string(keyword_) + ": " + what); }

std::string_view LwsFields::word(const char *what) {
  rest_ = trimmedFront(rest_);
  std::size_t end = 0;
  while (end < rest_.size() && !blank(rest_[end])) ++end;
  if (end == 0) fail(std::string("too few fields; expected ") + what);
  const std::string_view word = rest_.substr(0, end);
  rest_.remove_prefix(end);
  return word;
}

double LwsFields::real(const char *what) {
  const std::string_view text = word(what);
  double value = 0.0;
  const char *first = text.data(), *last = text.data() + text.size();
  // from_chars takes no leading plus sign, so it is stepped over here.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // from_chars stops at the first character it cannot use and accepts "inf" and "nan", so "1.5x"
  // fails on end and "nan" on isfinite.
  if (error != std::errc() || end != last || !std::isfinite(value))
    fail(std::string("expected ") + what + " (a finite number), got " + quotedForMessage(text));
  return value;
}

long long LwsFields::integer(const char *what) {
  const std::string_view text = word(what);
  long long value = 0;
  const char *first = text.data(), *last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) fail(std::string("expected ") + what + " (a whole number), got " + quotedForMessage(text));
  return value;
}

std::uint32_t LwsFields::hex(const char *what) {
  const std::string_view text = word(what);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // The length is tested apart from the value: "000000001" fits 32 bits but has nine digits and is
  // refused.
  if (error != std::errc() || end != text.data() + text.size() || text.size() > 8)
    fail(std::string("expected ") + what + " (an item identifier of 8 hexadecimal digits), got " + quotedForMessage(text));
  return value;
}

std::string_view LwsFields::rest() const {
  std::string_view text = rest_;
  // Takes off one blank alone, so further blanks before a name stay part of it.
  if (!text.empty() && blank(text.front())) text.remove_prefix(1);
  return text;
}

LwsNumberNotFinite::LwsNumberNotFinite(double value)
    : SceneFileError("cannot write the Layout scene: the number " + std::string(std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf") +
                     " is not finite, which a line of a Layout scene cannot hold") {}

std::string lwsNumber(double value) {
  if (!std::isfinite(value)) throw LwsNumberNotFinite(value);
  if (value == 0.0) value = 0.0;  // no "-0"
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, error == std::errc() ? end : text);
}

std::string lwsInteger(long long value) { return std::to_string(value); }

std::string lwsHex(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(8, '0');
  // Fills from the last digit back, four bits at a time: 0x1F gives "0000001f".
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

std::string quotedForMessage(std::string_view text) {
  std::string quoted = "\"";
  const bool cut = text.size() > kQuotedMost;
  for (char c : text.substr(0, kQuotedMost)) {
    const auto byte = static_cast<unsigned char>(c);
    // Escapes quotes, backslashes and bytes outside printable ASCII, so a tab becomes \x09 and the
    // message stays on one line.
    if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
      static constexpr char kDigits[] = "0123456789abcdef";
      quoted += "\\x";
      quoted += kDigits[byte >> 4];
      quoted += kDigits[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + (cut ? "...\"" : "\"");
}

}  // namespace sim
