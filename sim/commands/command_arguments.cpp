// Parsing of a command's arguments by the shape its table row gives.
// Numbers are read with std::from_chars: the same on every locale.
#include <algorithm>
#include <charconv>
#include <string>

#include "sim/commands/command_table.h"

namespace sim {

namespace {

// Splits text at single blanks; two blanks in a row give an empty part.
std::vector<std::string_view> splitAtBlanks(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t blank = text.find(' ');
    parts.push_back(text.substr(0, blank));
    if (blank == std::string_view::npos) return parts;
    text.remove_prefix(blank + 1);
  }
}

template <class Number>
bool readNumber(std::string_view text, Number &value) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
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
  const Item *item = scene.findByLow32(low32);
  if (item == nullptr) return "no item has the id " + std::string(text);
  out.item = item->id;
  return {};
}

}  // namespace

std::string parseArguments(Scene &scene, ArgShape shape, std::optional<std::string_view> rest, CommandArgs &out) {
  switch (shape.type) {
    case ArgShape::Type::None:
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
      if (*rest == "0" || *rest == "00000000") {
        out.item = 0;
        return {};
      }
      return parseItem(scene, *rest, out);
    case ArgShape::Type::Integers: {
      std::vector<std::string_view> parts = rest ? splitAtBlanks(*rest) : std::vector<std::string_view>{};
      out.integers.assign(parts.size(), 0);
      bool ok = static_cast<int>(parts.size()) == shape.count;
      for (std::size_t i = 0; ok && i < parts.size(); ++i) ok = readNumber(parts[i], out.integers[i]);
      return ok ? "" : counted(shape.count, "integer", "integers");
    }
    case ArgShape::Type::Reals: {
      std::vector<std::string_view> parts = rest ? splitAtBlanks(*rest) : std::vector<std::string_view>{};
      out.reals.assign(parts.size(), 0.0);
      bool ok = static_cast<int>(parts.size()) == shape.count;
      for (std::size_t i = 0; ok && i < parts.size(); ++i) ok = readNumber(parts[i], out.reals[i]);
      return ok ? "" : counted(shape.count, "number", "numbers");
    }
  }
  return "unknown argument shape";
}

}  // namespace sim
