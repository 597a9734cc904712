// JSON text on one line, with a blank after each comma and colon, written
// as its values come: an item of a scene file as
// the writer puts it on a line of its own, and a value as the
// documentation shows it.  Numbers and texts are written as nlohmann's
// JSON writes them (a double as the shortest text that reads back as it,
// 1.5, 1e-05, 2.5e+20, -0.0), texts that are not UTF-8 with replacement
// characters rather than refused: a name from the host may hold any bytes.
#ifndef TARVELO_SIM_JSON_TEXT_H
#define TARVELO_SIM_JSON_TEXT_H

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace sim {

class JsonLine {
 public:
  // The line so far; valid until the next write.
  std::string_view text() const { return {buffer_.data(), used_}; }
  // Starts a new line, keeping the room the last one grew.
  void clear() {
    used_ = 0;
    first_ = true;
  }
  // Text as it stands, outside any value: an indent, a line's end.
  void raw(std::string_view piece) { append(piece); }

  void beginObject() { open('{'); }
  void endObject() { close('}'); }
  void beginArray() { open('['); }
  void endArray() { close(']'); }
  // The name of the object's member whose value comes next: a name of
  // the format's own, plain ASCII that needs no escape.
  void key(std::string_view name);

  void text(std::string_view value);
  void integer(std::int64_t value);
  void boolean(bool value);
  void null();
  // A double as a JSON number: whatever its value, one with a fraction or
  // an exponent (1.0, not 1).
  void number(double value);

 private:
  // The line is written into a buffer that only grows, each piece after
  // one test for its room: a scene's writer makes a line per item, of
  // some fifty pieces, millions of them in a large scene.
  char *room(std::size_t size) {
    if (buffer_.size() - used_ < size) grow(size);
    return buffer_.data() + used_;
  }
  void grow(std::size_t size);
  void append(std::string_view piece);
  void append(char c) { *room(1) = c, ++used_; }
  // Before a value: the comma after the one before it, unless a key or an
  // opening bracket stands before it.
  void separate() {
    if (!first_) {
      char *at = room(2);
      at[0] = ',';
      at[1] = ' ';
      used_ += 2;
    }
    first_ = false;
  }
  void open(char bracket) {
    separate();
    append(bracket);
    first_ = true;
  }
  void close(char bracket) {
    append(bracket);
    first_ = false;
  }
  void writeNumberAt(std::string_view digits, int exponent);

  std::string buffer_;
  std::size_t used_ = 0;
  bool first_ = true;
};

// Inline, with the room test and the separator: the writer's pieces are
// mostly keys and small integers.
inline void JsonLine::key(std::string_view name) {
  separate();
  char *at = room(name.size() + 4);
  *at = '"';
  std::memcpy(at + 1, name.data(), name.size());
  std::memcpy(at + 1 + name.size(), "\": ", 3);
  used_ += name.size() + 4;
  first_ = true;
}

inline void JsonLine::integer(std::int64_t value) {
  separate();
  constexpr std::size_t kMostDigits = 20;  // -9223372036854775808
  char *at = room(kMostDigits);
  used_ += static_cast<std::size_t>(std::to_chars(at, at + kMostDigits, value).ptr - at);
}

}  // namespace sim

#endif
