// "SelectItem <id>": the item alone becomes the selection.
#include "sim/commands/command_handlers.h"

namespace sim {

std::string selectItem(Scene &scene, const CommandArgs &args) {
  scene.select({args.item});
  return {};
}

}  // namespace sim
