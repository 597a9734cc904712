// XML escapes of shown texts.
#include "cli/xml_text.h"

#include <cstddef>

#include "cli/display_text.h"

namespace cli {

namespace {

// The length of the well-formed UTF-8 sequence at `at` whose code point
// XML 1.0 takes as a character (#x9, #xA, #xD, #x20-#xD7FF,
// #xE000-#xFFFD, #x10000-#x10FFFF), or 0.
std::size_t xmlCharacterLength(std::string_view text, std::size_t at) {
  // The cast keeps bytes from 0x80 up positive where char is signed, so the range tests below
  // hold.
  auto byte = [&](std::size_t k) -> unsigned { return static_cast<unsigned char>(text[at + k]); };
  const unsigned lead = byte(0);
  if (lead < 0x80) return lead >= 0x20 || lead == 0x9 || lead == 0xA || lead == 0xD ? 1 : 0;
  std::size_t length = 0;
  char32_t c = 0;
  // C0 and C1 could only start overlong forms, so they end in the last branch, as stray
  // continuation bytes do.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before the loop would read past it.
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    c = (c << 6) | (byte(k) & 0x3F);
  }
  // Shortest form only.
  if ((length == 3 && c < 0x800) || (length == 4 && c < 0x10000)) return 0;
  if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF) return 0;
  return length;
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
      // Only one byte is passed over, so a character right after a bad lead byte is still found:
      // C3 41 gives \xC3A.
      ++i;
      continue;
    }
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // A multi-byte lead is 0xC2 or more and matches no case above, so its whole sequence is
      // copied here.
      default: out.append(shown, i, length);
    }
    i += length;
  }
  return out;
}

}  // namespace cli
