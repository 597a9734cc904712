// Parsing of a command's arguments by the shape its table row gives.
// Numbers are read with std::from_chars: the same on every locale.
#include <algorithm>
#include <charconv>
#include <string>

#include "sim/commands/command_table.h"

namespace sim {

namespace {

// Succeeds only when the whole text is one number in range: "12x" fails because from_chars stops
// before the x, and "1.5" fails for an int. A failed read can still have changed value.
template <class Number>
bool readNumber(std::string_view text, Number &value) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Reads exactly `count` numbers, each after a single blank (two blanks in
// a row give an empty number, which does not read), into `out`.
template <class Number, std::size_t N>
bool readNumbers(std::optional<std::string_view> rest, int count, std::array<Number, N> &out) {
  // The count must fit the array; a row with a count of 0 or above N would have every line refused
  // here.
  if (!rest || count < 1 || count > static_cast<int>(N)) return false;
  std::string_view text = *rest;
  for (int i = 0; i < count; ++i) {
    const std::size_t blank = text.find(' ');
    const bool last = i + 1 == count;
    // A blank must follow each number but the last. With count 2, "1" fails at i = 0, where no
    // blank is found, and "1 2 3" fails at i = 1, where one still is.
    if (last != (blank == std::string_view::npos)) return false;
    // For the last number blank is npos, so substr takes all that is left. Numbers read before a
    // failure stay in out.
    if (!readNumber(text.substr(0, blank), out[static_cast<std::size_t>(i)])) return false;
    if (!last) text.remove_prefix(blank + 1);
  }
  return true;
}

bool isUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

std::string counted(int count, const char *one, const char *many) {
  return "expects " + std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string parseItem(Scene &scene, std::string_view text, CommandArgs &out) {
  if (text.size() != 8 || !std::all_of(text.begin(), text.end(), isUpperHexDigit))
    return "expects an item id of eight upper-case hexadecimal digits";
  std::uint32_t low32 = 0;
  std::from_chars(text.data(), text.data() + text.size(), low32, 16);
  // The identifier alone: the item itself is read only by the command
  // that acts on it, and a link's item may lie anywhere in the scene.
  out.item = scene.idOfLow32(low32);
  if (out.item == 0) return "no item has the id " + std::string(text);
  return {};
}

}  // namespace

std::string parseArguments(Scene &scene, ArgShape shape, std::optional<std::string_view> rest, CommandArgs &out) {
  switch (shape.type) {
    case ArgShape::Type::None:
      // A trailing blank counts as an argument: for "EditBones " rest is present but empty, and
      // the line is refused.
      return rest ? "takes no arguments" : "";
    case ArgShape::Type::Name:
      if (!rest || rest->empty()) return "expects a name";
      out.name = std::string(*rest);
      return {};
    case ArgShape::Type::Item:
      if (!rest) return "expects an item id of eight upper-case hexadecimal digits";
      return parseItem(scene, *rest, out);
    case ArgShape::Type::ItemOrNone:
      if (!rest) return "expects an item id of eight upper-case hexadecimal digits, or 0 for none";
      // Tested before parseItem, which would refuse "0" for its length and look "00000000" up as
      // an item.
      if (*rest == "0" || *rest == "00000000") {
        out.item = 0;
        return {};
      }
      return parseItem(scene, *rest, out);
    case ArgShape::Type::Integers:
      return readNumbers(rest, shape.count, out.integers) ? "" : counted(shape.count, "integer", "integers");
    case ArgShape::Type::Reals:
      return readNumbers(rest, shape.count, out.reals) ? "" : counted(shape.count, "number", "numbers");
  }
  return "unknown argument shape";
}

}  // namespace sim
