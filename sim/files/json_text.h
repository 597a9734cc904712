// JSON text on one line, with a blank after each comma and colon, written
// straight into a string as its values come: an item of a scene file as
// the writer puts it on a line of its own, and a value as the
// documentation shows it.  Numbers and texts are written as nlohmann's
// JSON writes them (a double as the shortest text that reads back as it,
// 1.5, 1e-05, 2.5e+20, -0.0), texts that are not UTF-8 with replacement
// characters rather than refused: a name from the host may hold any bytes.
#ifndef TARVELO_SIM_JSON_TEXT_H
#define TARVELO_SIM_JSON_TEXT_H

#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

class JsonLine {
 public:
  explicit JsonLine(std::string &out) : out_(out) {}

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
  // Before a value: the comma after the one before it, unless a key or an
  // opening bracket stands before it.
  void separate();
  void open(char bracket);
  void close(char bracket);

  std::string &out_;
  bool first_ = true;
};

}  // namespace sim

#endif
