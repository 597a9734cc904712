// A quick reading of plain JSON text as the events of nlohmann's SAX
// interface, for the common file: well formed, its texts valid UTF-8 with
// only the one-letter escapes, its numbers of ordinary size.  Its events
// are exactly those that nlohmann's parser gives for the same text, in
// the same order, but made without its lexer's byte-at-a-time buffering.
//
// Whatever it is not sure of (a syntax error, a \u escape, a byte that is
// not valid UTF-8, an integer of more digits than certainly fit, a real
// number that a double cannot hold exactly as the parser would round it,
// a NUL byte), it gives up, and the caller reads the text again from the
// start with nlohmann's parser, which then says what is wrong in its own
// words.  So every event it gives before it gives up is one that the
// parser gives too: a handler that throws on one throws as it would with
// the parser.
#ifndef TARVELO_SIM_PLAIN_JSON_SCAN_H
#define TARVELO_SIM_PLAIN_JSON_SCAN_H

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace sim {

template <class Handler>
class PlainJsonScan {
 public:
  PlainJsonScan(std::string_view text, Handler &handler)
      : at_(text.data()), end_(text.data() + text.size()), handler_(handler) {}

  // True when the whole text was read and every event given; false when
  // the scan gave up (or the handler asked to stop).
  bool run() {
    if (!value()) return false;
    // Containers are left open on a stack of their own, not the call
    // stack, since nesting has no bound here.
    while (!open_.empty()) {
      skipSpace();
      if (at_ == end_) return false;
      const bool isArray = open_.back();
      const char c = *at_++;
      if (c == (isArray ? ']' : '}')) {
        open_.pop_back();
        if (!(isArray ? handler_.end_array() : handler_.end_object())) return false;
        continue;
      }
      if (c != ',') return false;
      skipSpace();
      if (!isArray && !key()) return false;
      if (!value()) return false;
    }
    skipSpace();
    return at_ == end_;
  }

 private:
  static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);

  // The bytes by what they can be: blanks between tokens, and the bytes
  // that a text holds as they are (printable ASCII but the quote and the
  // backslash).  Looked up, rather than compared four ways, for each byte.
  static constexpr unsigned char kBlank = 1;
  static constexpr unsigned char kPlainInText = 2;
  static constexpr std::array<unsigned char, 256> kByteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (int byte = 0x20; byte < 0x80; ++byte) classes[byte] = kPlainInText;
    classes['"'] = classes['\\'] = 0;
    classes[' '] = kPlainInText | kBlank;
    classes['\n'] = classes['\r'] = classes['\t'] = kBlank;
    return classes;
  }();
  static bool is(char c, unsigned char byteClass) {
    return (kByteClasses[static_cast<unsigned char>(c)] & byteClass) != 0;
  }

  void skipSpace() {
    while (at_ != end_ && is(*at_, kBlank)) ++at_;
  }

  // A value, or the beginning of a container with its first member.
  bool value() {
    skipSpace();
    if (at_ == end_) return false;
    switch (*at_) {
      case '{':
        ++at_;
        if (!handler_.start_object(kUnknownSize)) return false;
        skipSpace();
        if (at_ != end_ && *at_ == '}') {
          ++at_;
          return handler_.end_object();
        }
        open_.push_back(false);
        return key() && value();
      case '[':
        ++at_;
        if (!handler_.start_array(kUnknownSize)) return false;
        skipSpace();
        if (at_ != end_ && *at_ == ']') {
          ++at_;
          return handler_.end_array();
        }
        open_.push_back(true);
        return value();
      case '"': {
        if (!text()) return false;
        return handler_.string(text_);
      }
      case 't': return word("true") && handler_.boolean(true);
      case 'f': return word("false") && handler_.boolean(false);
      case 'n': return word("null") && handler_.null();
      default: return number();
    }
  }

  // A member's name and its colon.
  bool key() {
    if (at_ == end_ || *at_ != '"' || !text() || !handler_.key(text_)) return false;
    skipSpace();
    if (at_ == end_ || *at_ != ':') return false;
    ++at_;
    return true;
  }

  bool word(std::string_view expected) {
    if (static_cast<std::size_t>(end_ - at_) < expected.size() || std::string_view(at_, expected.size()) != expected)
      return false;
    at_ += expected.size();
    return true;
  }

  // A text at its opening quote, into text_.
  bool text() {
    ++at_;
    text_.clear();
    for (;;) {
      const char *run = at_;
      while (at_ != end_ && is(*at_, kPlainInText)) ++at_;
      text_.append(run, at_);
      if (at_ == end_) return false;
      const auto byte = static_cast<unsigned char>(*at_);
      if (byte == '"') {
        ++at_;
        return true;
      }
      if (byte < 0x20) return false;
      if (byte == '\\') {
        if (end_ - at_ < 2) return false;
        const char escaped = escapedByte(at_[1]);
        if (escaped == 0) return false;
        text_ += escaped;
        at_ += 2;
        continue;
      }
      const std::size_t length = utf8Length();
      if (length == 0) return false;
      text_.append(at_, length);
      at_ += length;
    }
  }

  static char escapedByte(char letter) {
    switch (letter) {
      case '"': return '"';
      case '\\': return '\\';
      case '/': return '/';
      case 'b': return '\b';
      case 'f': return '\f';
      case 'n': return '\n';
      case 'r': return '\r';
      case 't': return '\t';
      default: return 0;  // \u and anything else: left to the parser
    }
  }

  // The length of the valid UTF-8 character of two to four bytes at at_,
  // or 0: the ranges of RFC 3629, which the parser holds to as well.
  std::size_t utf8Length() const {
    const auto lead = static_cast<unsigned char>(*at_);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return 0;
    }
    if (static_cast<std::size_t>(end_ - at_) < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(at_[i]);
      if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, classified as the
  // parser does: an integer without a sign is unsigned, one with a minus
  // signed, anything else a double.  Integers of more digits than surely
  // fit their type, and reals that are not finite, are left to the parser.
  bool number() {
    const char *start = at_;
    const bool negative = *at_ == '-';
    if (negative) ++at_;
    const char *digits = at_;
    if (at_ == end_ || !isDigit(*at_)) return false;
    if (*at_ == '0') {
      ++at_;
    } else {
      while (at_ != end_ && isDigit(*at_)) ++at_;
    }
    const char *integerEnd = at_;
    bool real = false;
    if (at_ != end_ && *at_ == '.') {
      ++at_;
      if (!skipDigits()) return false;
      real = true;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      ++at_;
      if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (!skipDigits()) return false;
      real = true;
    }
    if (!real) {
      const auto count = static_cast<std::size_t>(integerEnd - digits);
      if (count > (negative ? 18u : 19u)) return false;
      std::uint64_t magnitude = 0;
      for (const char *d = digits; d != integerEnd; ++d) magnitude = magnitude * 10 + static_cast<unsigned>(*d - '0');
      if (negative) return handler_.number_integer(-static_cast<std::int64_t>(magnitude));
      return handler_.number_unsigned(magnitude);
    }
    double parsed = 0.0;
    const auto [stop, error] = std::from_chars(start, at_, parsed);
    if (error != std::errc() || stop != at_ || !std::isfinite(parsed)) return false;
    text_.assign(start, at_);
    return handler_.number_float(parsed, text_);
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  bool skipDigits() {
    const char *first = at_;
    while (at_ != end_ && isDigit(*at_)) ++at_;
    return at_ != first;
  }

  const char *at_;
  const char *end_;
  Handler &handler_;
  std::vector<bool> open_;  // the open containers, innermost last: true for an array
  std::string text_;        // the last text, name or real number read
};

// Gives the events of `text` to `handler`; false when it gave up.
template <class Handler>
bool scanPlainJson(std::string_view text, Handler &handler) {
  return PlainJsonScan<Handler>(text, handler).run();
}

}  // namespace sim

#endif
