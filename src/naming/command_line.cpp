/*
 * Builds command text in two ways. FixedLine puts blank-led fields behind a word, mostly through
 * append, which checks the bounds and keeps the broken state; reals may write in place after a
 * check of its own. composeNameLine joins word and name in one exactly sized block. FixedLine
 * calls chain, and their order is the order of the arguments.
 */
#include "naming/command_line.h"

#include <cstring>

#include "naming/integer_text.h"
#include "naming/item_id_text.h"
#include "naming/real_text.h"

namespace tarvelo {
namespace {

constexpr int kIdFieldSize = 1 + 8 + 1;        // blank, eight digits, NUL
constexpr int kIntFieldSize = 1 + 11 + 1;      // blank, "-2147483648", NUL
constexpr int kRealFieldSize = kRealFieldMax + 1;

}  // namespace

FixedLine::FixedLine(std::string_view word) noexcept {
  buffer_[0] = '\0';
  // The cap keeps the cast to int in range; a word of 80 characters or more still reaches append
  // as 80, which refuses it.
  append(word.data(), static_cast<int>(word.size() < kFixedLineSize ? word.size() : kFixedLineSize));
}

void FixedLine::append(const char *piece, int count) noexcept {
  if (broken_) return;
  // Equality is refused too, to leave the NUL its byte: at length 70 a piece of 9 puts the NUL at
  // index 79, a piece of 10 breaks the line.
  if (count >= kFixedLineSize - length_) {
    broken_ = true;
    length_ = 0;
    buffer_[0] = '\0';
    return;
  }
  if (count > 0) std::memcpy(buffer_ + length_, piece, static_cast<std::size_t>(count));
  length_ += count;
  buffer_[length_] = '\0';
}

FixedLine &FixedLine::item(ItemId item) noexcept {
  char field[kIdFieldSize];
  field[0] = ' ';
  formatItemId(itemIdLow(item), field + 1, kIdTerminate);
  append(field, kIdFieldSize - 1);
  return *this;
}

FixedLine &FixedLine::integer(int value) noexcept {
  char field[kIntFieldSize];
  field[0] = ' ';
  const int digits = formatInteger(value, field + 1, kIntTerminate);
  append(field, 1 + digits);
  return *this;
}

FixedLine &FixedLine::reals(const double *values, int count, int significant) noexcept {
  // In place where the widest fields fit (every line the plug-in sends);
  // else one field at a time through a scratch, which append may refuse.
  if (!broken_ && count >= 0 && (kFixedLineSize - length_ - 1) / kRealFieldMax >= count) {
    // The count leaves out the NUL just written, so the next field overwrites it.
    length_ += appendRealFields(buffer_ + length_, values, count, significant);
    return *this;
  }
  for (int i = 0; i < count; ++i) {
    char field[kRealFieldSize];
    const int length = appendRealFields(field, values + i, 1, significant);
    append(field, length);
  }
  return *this;
}

OwnedText composeNameLine(std::string_view word, const char *name, std::int32_t length) noexcept {
  if (name == nullptr) return OwnedText();
  const std::size_t nameLength = length >= 0 ? static_cast<std::size_t>(length) : std::strlen(name);
  // "AddBone " and "Hip" take 8 + 3 + 1 = 12 bytes.
  OwnedText line(static_cast<char *>(allocateBlock(word.size() + nameLength + 1)));
  if (!line) return line;
  std::memcpy(line.get(), word.data(), word.size());
  std::memcpy(line.get() + word.size(), name, nameLength);
  line[word.size() + nameLength] = '\0';
  return line;
}

}  // namespace tarvelo
