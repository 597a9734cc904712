// Converting and escaping texts for display.
#include "cli/text/display_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace cli {

std::size_t utf8SequenceAt(std::string_view text, std::size_t at, char32_t &c) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = byte(k);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  return length;
}

namespace {

std::optional<std::string> fromShiftJis(std::string_view text) {
#ifdef _WIN32
  if (text.empty()) return std::string();
  int wide = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (wide <= 0) return std::nullopt;
  std::wstring w(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), w.data(), wide);
  int bytes = WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::nullopt;
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
  return out;
#else
  iconv_t convert = iconv_open("UTF-8", "CP932");
  if (convert == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(text);
  std::string out(text.size() * 3 + 4, '\0');
  char *from = in.data();
  char *to = out.data();
  std::size_t left = in.size();
  std::size_t room = out.size();
  std::size_t done = iconv(convert, &from, &left, &to, &room);
  iconv_close(convert);
  if (done == static_cast<std::size_t>(-1) || left != 0) return std::nullopt;
  out.resize(out.size() - room);
  return out;
#endif
}

// Characters that a terminal takes as orders rather than text: the C1
// controls (some terminals read U+009B as the escape of a control
// sequence), and the bidirectional marks, embeddings, overrides and
// isolates and the line and paragraph separators, which make a line show
// other than it is.
bool isHiddenControl(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

void appendHex(std::string &out, const char *prefix, char32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// Each well-formed character as it is or escaped, each other byte as \xNN.
void escapeUtf8(std::string_view text, std::string &out) {
  for (std::size_t i = 0; i < text.size();) {
    // A run of printable ASCII, the whole of most names, as it is.
    std::size_t plain = i;
    while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7F) ++plain;
    if (plain > i) {
      out.append(text.substr(i, plain - i));
      i = plain;
      continue;
    }
    char32_t c = 0;
    const std::size_t length = utf8SequenceAt(text, i, c);
    if (length == 0) {
      appendHex(out, "\\x", static_cast<unsigned char>(text[i]), 2);
      ++i;
      continue;
    }
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      appendHex(out, "\\x", c, 2);
    } else if (isHiddenControl(c)) {
      appendHex(out, "\\u", c, 4);
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
}

}  // namespace

TextEncoding messageEncoding(unsigned build) {
  return build < kFirstUtf8MessageBuild ? TextEncoding::ShiftJis : TextEncoding::Utf8;
}

bool isUtf8(std::string_view text) {
  char32_t c = 0;
  for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
    length = utf8SequenceAt(text, i, c);
    if (length == 0) return false;
  }
  return true;
}

std::optional<std::string> asUtf8(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::ShiftJis) return fromShiftJis(text);
  if (isUtf8(text)) return std::string(text);
  return std::nullopt;
}

std::string displayText(std::string_view text, TextEncoding encoding) {
  std::string out;
  // A text that is not Shift-JIS after all is shown byte by byte as any
  // other is, so that nothing of it is lost.
  const std::optional<std::string> converted =
      encoding == TextEncoding::ShiftJis ? fromShiftJis(text) : std::nullopt;
  escapeUtf8(converted ? std::string_view(*converted) : text, out);
  return out;
}

void appendDisplayText(std::string &out, std::string_view text) { escapeUtf8(text, out); }

}  // namespace cli
