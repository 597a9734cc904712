// "SelectItem <id>": the item alone becomes the selection, and so the
// current item.
#include "sim/commands/command_handlers.h"

namespace sim {

std::string selectItem(CommandContext &context, const CommandArgs &args) {
  context.scene.select({args.item});
  return {};
}

}  // namespace sim
