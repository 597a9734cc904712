// The command evaluator's table: one row per command word, with the shape
// of its arguments and the handler that applies it to the scene.  A new
// command is one new row (and its handler); the parsing is shared.
#ifndef TARVELO_SIM_COMMAND_TABLE_H
#define TARVELO_SIM_COMMAND_TABLE_H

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
    Integers,  // `count` decimal integers
    Reals      // `count` decimal numbers
  };
  Type type = Type::None;
  int count = 0;
};

inline constexpr ArgShape kNoArguments{};
inline constexpr ArgShape kNameArgument{ArgShape::Type::Name, 1};
inline constexpr ArgShape kItemArgument{ArgShape::Type::Item, 1};
constexpr ArgShape integerArguments(int count) { return {ArgShape::Type::Integers, count}; }
constexpr ArgShape realArguments(int count) { return {ArgShape::Type::Reals, count}; }

// The arguments of one line, parsed by its row's shape.
struct CommandArgs {
  std::string name;            // Name
  std::uint64_t item = 0;      // Item: the full identifier of an existing item
  std::vector<int> integers;   // Integers
  std::vector<double> reals;   // Reals
};

// Applies a command to the scene and gives "" or, when the command cannot
// apply, the reason; a handler that refuses leaves the scene unchanged.
using CommandHandler = std::string (*)(Scene &scene, const CommandArgs &args);

struct CommandRow {
  std::string_view word;
  ArgShape shape;
  CommandHandler handler;
};

std::span<const CommandRow> commandTable();

// The row of a command word, or nullptr.  Words are case-sensitive.
const CommandRow *findCommand(std::string_view word);

// Parses the text after the command word (`rest`, present only when the
// word was followed by a blank) by the shape; gives "" or what is wrong.
std::string parseArguments(Scene &scene, ArgShape shape, std::optional<std::string_view> rest, CommandArgs &out);

}  // namespace sim

#endif
