// The fields of a Layout scene statement: blank-separated words after the
// keyword, numbers in C's notation read and written the same on every
// system and in every locale, and the faults that name the file's line.
#ifndef TARVELO_SIM_LWS_FIELDS_H
#define TARVELO_SIM_LWS_FIELDS_H

#include <cstddef>
#include <string>
#include <string_view>

#include "sim/files/scene_file.h"

namespace sim {

// Where a fault lies: the file's name and a line (counted from 1).
struct LwsPlace {
  const std::string *fileName;
  std::size_t line;  // 0-based
};

// Throws SceneFileError "FILE: line N: WHAT".
[[noreturn]] void failAt(const LwsPlace &place, const std::string &what);

// A statement's words after its keyword.
class LwsFields {
 public:
  LwsFields(std::string_view keyword, std::string_view rest, LwsPlace place)
      : keyword_(keyword), rest_(rest), place_(place) {}

  // The next word; a missing one is a fault naming `what` was expected.
  std::string_view word(const char *what);
  // The next word as a finite number, an integer, or a hexadecimal item
  // identifier (any case).
  double real(const char *what);
  long long integer(const char *what);
  std::uint32_t hex(const char *what);
  // What is left, without the blank before it: a name runs to the end of
  // the line and may hold blanks.
  std::string_view rest() const;
  bool empty() const { return rest().empty(); }

  [[noreturn]] void fail(const std::string &what) const;
  const LwsPlace &place() const { return place_; }
  std::string_view keyword() const { return keyword_; }

 private:
  std::string_view keyword_;
  std::string_view rest_;
  LwsPlace place_;
};

// A number that is not finite, which no line of a Layout scene can hold
// (the reader refuses "nan" and "inf", and so does Layout).
class LwsNumberNotFinite : public SceneFileError {
 public:
  explicit LwsNumberNotFinite(double value);
};

// A double as the shortest text that reads back as it, in C notation
// ("0.5", "-1e-07", "3"); a number that is not finite is refused.
std::string lwsNumber(double value);
std::string lwsInteger(long long value);
// An item identifier as Layout writes it: eight lower-case hexadecimal digits.
std::string lwsHex(std::uint32_t value);

// Text quoted for a message, cut to a readable length.
std::string quotedForMessage(std::string_view text);

}  // namespace sim

#endif
