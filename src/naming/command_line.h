// Composing command lines.
//
// Lines made only of a command word, numbers and identifiers are composed
// in a fixed buffer on the sender's stack; a line that carries a name gets
// a heap block sized from the name.
#ifndef TARVELO_NAMING_COMMAND_LINE_H
#define TARVELO_NAMING_COMMAND_LINE_H

#include <cstdint>
#include <string_view>

#include "host/item_id.h"
#include "run/heap.h"

namespace tarvelo {

// Size of the fixed line buffer: the longest line without a name fits.
inline constexpr int kFixedLineSize = 80;

// A fixed-size line: a command word followed by arguments.
//
// Every line the plug-in composes this way fits: the longest, a 16-character
// word and three " %.8g" fields, needs 65 bytes.  A piece that would not fit
// empties the whole line and keeps it empty, so that no command with missing
// arguments (which may be another command) can be sent: sendCommand sends no
// empty line.
class FixedLine {
 public:
  explicit FixedLine(std::string_view word) noexcept;
  FixedLine &item(ItemId item) noexcept;                             // " XXXXXXXX"
  FixedLine &integer(int value) noexcept;                            // " 123"
  FixedLine &reals(const double *values, int count, int significant) noexcept; // " %.Ng" each
  const char *text() const noexcept { return buffer_; }

 private:
  void append(const char *piece, int count) noexcept;

  char buffer_[kFixedLineSize];
  int length_ = 0;
  bool broken_ = false;  // a piece did not fit; the line stays empty
};

// "<word><name>" in a new block sized from the name, or nullptr when memory
// runs out or there is no name.  The word carries its own trailing blank
// ("AddBone ").  `length` is the name's length as the name operations give
// it beside the name; a negative code there (a failed edit leaves one) has
// the name measured instead.
OwnedText composeNameLine(std::string_view word, const char *name, std::int32_t length) noexcept;

// A length that has composeNameLine measure the name, for a name whose
// length is not at hand.
inline constexpr std::int32_t kMeasureName = -1;

inline OwnedText composeNameLine(std::string_view word, const char *name) noexcept {
  return composeNameLine(word, name, kMeasureName);
}

}  // namespace tarvelo

#endif
