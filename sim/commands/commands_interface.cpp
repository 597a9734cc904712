// "DynamicUpdate <n>", "ParentInPlace", "EnableIK", "RefreshNow": the
// interface settings.  ParentInPlace and EnableIK switch their mode over.
#include "sim/commands/command_handlers.h"

namespace sim {

std::string dynamicUpdate(CommandContext &context, const CommandArgs &args) {
  context.scene.dynamicUpdate = args.integers.front();
  return {};
}

std::string parentInPlace(CommandContext &context, const CommandArgs &) {
  context.scene.parentInPlace = !context.scene.parentInPlace;
  return {};
}

std::string enableIk(CommandContext &context, const CommandArgs &) {
  context.scene.ikEnabled = !context.scene.ikEnabled;
  return {};
}

// Redraws the views: nothing in the scene changes.
std::string refreshNow(CommandContext &, const CommandArgs &) { return {}; }

}  // namespace sim
