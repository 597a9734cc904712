// The command evaluator's table: one row per command word, with the shape
// of its arguments, the handler that applies it to the scene and the
// handler's operand.  A family of commands that differ only in the axis or
// the flag they act on (LimitH, LimitP, ...; FullTimeIK, ...) is one
// handler with the axis or flag as operand.  A new command is one new row;
// the parsing is shared.  The rows are sorted by word, so that a word is
// found by binary search.
#ifndef TARVELO_SIM_COMMAND_TABLE_H
#define TARVELO_SIM_COMMAND_TABLE_H

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/scene/scene.h"

namespace sim {

// What follows the command word.  Arguments stand after exactly one blank
// each; a command without arguments has nothing after its word.
struct ArgShape {
  enum class Type {
    None,      // nothing after the word
    Name,      // the rest of the line after the blank, blanks included; not empty
    Item,      // eight upper-case hexadecimal digits naming an item of the scene
    ItemOrNone,  // the same, or "0" or "00000000" for no item
    Integers,  // `count` decimal integers
    Reals      // `count` decimal numbers
  };
  Type type = Type::None;
  int count = 0;
};

inline constexpr ArgShape kNoArguments{};
inline constexpr ArgShape kNameArgument{ArgShape::Type::Name, 1};
inline constexpr ArgShape kItemArgument{ArgShape::Type::Item, 1};
inline constexpr ArgShape kItemOrNoneArgument{ArgShape::Type::ItemOrNone, 1};
constexpr ArgShape integerArguments(int count) { return {ArgShape::Type::Integers, count}; }
constexpr ArgShape realArguments(int count) { return {ArgShape::Type::Reals, count}; }

// The most numbers a command takes.
inline constexpr int kMostNumbers = 3;

// The arguments of one line, parsed by its row's shape, and the row's
// operand.  Numbers are held in place, so that parsing a line allocates
// nothing.
struct CommandArgs {
  std::string name;                               // Name
  std::uint64_t item = 0;                         // Item, ItemOrNone: an existing item's full identifier; 0 none
  std::array<int, kMostNumbers> integers{};       // Integers: the first `count` of them
  std::array<double, kMostNumbers> reals{};       // Reals: the first `count` of them
  int operand = 0;                                // the row's operand
};

// What a command acts on: the scene, on a host of that build.
struct CommandContext {
  Scene &scene;
  unsigned build;
};

// Applies a command to the scene and gives "" or, when the command cannot
// apply, the reason; a handler that refuses leaves the scene unchanged.
using CommandHandler = std::string (*)(CommandContext &context, const CommandArgs &args);

struct CommandRow {
  std::string_view word;
  ArgShape shape;
  CommandHandler handler;
  int operand = 0;  // an axis (channel index 0 to 8) or a flag bit, by handler
};

std::span<const CommandRow> commandTable();

// The row of a command word, or nullptr.  Words are case-sensitive.
const CommandRow *findCommand(std::string_view word);

// Parses the text after the command word (`rest`, present only when the
// word was followed by a blank) by the shape; gives "" or what is wrong.
std::string parseArguments(Scene &scene, ArgShape shape, std::optional<std::string_view> rest, CommandArgs &out);

}  // namespace sim

#endif
