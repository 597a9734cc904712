// XML escapes of shown texts.
#include "cli/text/xml_text.h"

#include <cstddef>

#include "cli/text/display_text.h"

namespace cli {

namespace {

// The length of the well-formed UTF-8 sequence at `at` whose code point
// XML 1.0 takes as a character (#x9, #xA, #xD, #x20-#xD7FF,
// #xE000-#xFFFD, #x10000-#x10FFFF), or 0.
std::size_t xmlCharacterLength(std::string_view text, std::size_t at) {
  char32_t c = 0;
  const std::size_t length = utf8SequenceAt(text, at, c);
  const bool character = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
  return length != 0 && character ? length : 0;
}

}  // namespace

std::string xmlText(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::string shown = displayText(text);
  std::string out;
  for (std::size_t i = 0; i < shown.size();) {
    const char c = shown[i];
    const std::size_t length = xmlCharacterLength(shown, i);
    if (length == 0) {
      const auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xF];
      ++i;
      continue;
    }
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out.append(shown, i, length);
    }
    i += length;
  }
  return out;
}

}  // namespace cli
