// The command evaluator: splits a line into its word and the rest, finds
// the word's row and hands the parsed arguments to its handler.
#include "sim/commands/command_evaluator.h"

#include <optional>
#include <string_view>

#include "sim/commands/command_table.h"

namespace sim {

namespace {

// Takes the record by value, so that the line already stored in it goes back to the caller
// together with the reason.
CommandRecord rejected(CommandRecord record, std::string reason) {
  record.accepted = false;
  record.error = std::move(reason);
  return record;
}

}  // namespace

CommandRecord applyCommandLine(Scene &scene, unsigned build, const char *line) {
  CommandRecord record;
  // Tested before the assignment below, since a std::string cannot be made from a null pointer.
  if (line == nullptr) return rejected(std::move(record), "no command line");
  record.line = line;
  std::string_view text = record.line;
  if (text.empty()) return rejected(std::move(record), "empty command line");
  if (text.find_first_of("\r\n") != std::string_view::npos)
    return rejected(std::move(record), "line break in command line");

  std::size_t blank = text.find(' ');
  std::string_view word = text.substr(0, blank);
  std::optional<std::string_view> rest;
  // Only the first blank splits, so "Rename Left Arm" gives the rest "Left Arm". Without a blank,
  // rest stays absent, which parseArguments tells apart from an empty rest.
  if (blank != std::string_view::npos) rest = text.substr(blank + 1);

  const CommandRow *row = findCommand(word);
  if (row == nullptr) return rejected(std::move(record), "unknown command \"" + std::string(word) + "\"");
  CommandArgs args;
  args.operand = row->operand;
  std::string problem = parseArguments(scene, row->shape, rest, args);
  CommandContext context{scene, build};
  // The handler runs only when parsing found no problem, so it can rely on the numbers, name or
  // item that its row's shape promises.
  if (problem.empty()) problem = row->handler(context, args);
  if (!problem.empty()) return rejected(std::move(record), std::string(row->word) + ": " + problem);
  record.accepted = true;
  return record;
}

}  // namespace sim
