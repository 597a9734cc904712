// Converting and escaping texts for display.
#include "cli/display_text.h"

#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace cli {

// Walks from lead byte to lead byte: each lead fixes how many continuation bytes must follow, and
// the index then jumps over the whole sequence. An empty text passes.
bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    // Two-byte leads start at C2, because C0 and C1 could only spell characters that fit in one
    // byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
    } else if (lead >= 0x80) {
      // What is left here is a continuation byte without a lead, C0, C1, or a byte above F4.
      return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      // The length is tested before the byte is read, so a sequence cut off by the end fails: E3
      // 81 at the end wants two more bytes and finds one.
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

namespace {

std::optional<std::string> fromShiftJis(std::string_view text) {
#ifdef _WIN32
  // Called without a buffer, this returns the number of wide characters needed.
  // MB_ERR_INVALID_CHARS makes bad bytes fail with 0 instead of being replaced. Empty text would
  // give 0 too, but both callers have already accepted it as UTF-8.
  int wide = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (wide <= 0) return std::nullopt;
  std::wstring w(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), w.data(), wide);
  // The length is passed explicitly, so neither the count nor the result includes a terminating
  // NUL.
  int bytes = WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::nullopt;
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
  return out;
#else
  iconv_t convert = iconv_open("UTF-8", "CP932");
  // iconv_open reports failure as -1 cast to its handle type, for instance when the system's iconv
  // lacks CP932.
  if (convert == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(text);
  // Three bytes for each input byte is enough: a half-width katakana is one byte in CP932 and
  // three in UTF-8, and a two-byte character grows less.
  std::string out(text.size() * 3 + 4, '\0');
  char *from = in.data();
  char *to = out.data();
  std::size_t left = in.size();
  std::size_t room = out.size();
  std::size_t done = iconv(convert, &from, &left, &to, &room);
  iconv_close(convert);
  // iconv gives -1 for an invalid or cut-off sequence; a half-converted text is dropped whole.
  if (done == static_cast<std::size_t>(-1) || left != 0) return std::nullopt;
  // iconv lowers room by what it writes, so the difference is the length of the converted text.
  out.resize(out.size() - room);
  return out;
#endif
}

// A UTF-8 sequence's code point; the text is known to be UTF-8.
char32_t codePointAt(std::string_view text, std::size_t at, std::size_t &length) {
  // The step through unsigned char keeps bytes from 80 up from turning negative where char is
  // signed.
  auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[at + k])); };
  const char32_t lead = byte(0);
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  if (lead < 0xE0) {
    length = 2;
    return ((lead & 0x1F) << 6) | (byte(1) & 0x3F);
  }
  if (lead < 0xF0) {
    length = 3;
    // Each continuation byte adds six bits: E3 81 AF gives 3000 + 40 + 2F, which is U+306F.
    return ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
  }
  length = 4;
  return ((lead & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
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

// `text` is UTF-8.
void escapeControls(std::string_view text, std::string &out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const char32_t c = codePointAt(text, i, length);
    // The three named escapes must be tested before the general range below 0x20, which contains
    // them too.
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      // The value is below 0x80 here, so two digits hold it: an escape character, 0x1B, becomes
      // \x1B.
      out += kDigits[c >> 4];
      out += kDigits[c & 0xF];
    } else if (isHiddenControl(c)) {
      out += "\\u";
      // Four digits are enough, as the highest hidden control is U+2069; U+202E gives 2, 0, 2, E.
      for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
}

}  // namespace

std::optional<std::string> asUtf8(std::string_view text) {
  if (isUtf8(text)) return std::string(text);
  return fromShiftJis(text);
}

std::string displayText(std::string_view text) {
  std::string out;
  if (isUtf8(text)) {
    escapeControls(text, out);
    return out;
  }
  if (auto converted = fromShiftJis(text)) {
    escapeControls(*converted, out);
    return out;
  }
  // Neither reading fits, so the bytes are taken one by one. A byte below 0x80 is valid UTF-8 by
  // itself and can go through escapeControls alone.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) {
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 0xF];
    } else {
      escapeControls(std::string_view(&ch, 1), out);
    }
  }
  return out;
}

}  // namespace cli
