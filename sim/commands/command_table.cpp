// The rows of the command table, in alphabetical order of their words.
#include "sim/commands/command_table.h"

#include <algorithm>

#include "sim/commands/command_handlers.h"

namespace sim {

namespace {

constexpr CommandRow kCommands[] = {
    {"AddBone", kNameArgument, addBone},
    {"AddChildBone", kNameArgument, addChildBone},
    {"DynamicUpdate", integerArguments(1), dynamicUpdate},
    {"EditBones", kNoArguments, editBones},
    {"EditCameras", kNoArguments, editCameras},
    {"EditLights", kNoArguments, editLights},
    {"EditObjects", kNoArguments, editObjects},
    {"EnableIK", kNoArguments, enableIk},
    {"ParentInPlace", kNoArguments, parentInPlace},
    {"RefreshNow", kNoArguments, refreshNow},
    {"SelectItem", kItemArgument, selectItem},
};

}  // namespace

std::span<const CommandRow> commandTable() { return kCommands; }

const CommandRow *findCommand(std::string_view word) {
  auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                          [word](const CommandRow &r) { return r.word == word; });
  return row == std::end(kCommands) ? nullptr : row;
}

}  // namespace sim
