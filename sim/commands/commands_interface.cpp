// "DynamicUpdate <n>", "ParentInPlace", "EnableIK", "RefreshNow": the
// interface settings.  ParentInPlace and EnableIK switch their mode over.
#include "sim/commands/command_handlers.h"

namespace sim {

std::string dynamicUpdate(Scene &scene, const CommandArgs &args) {
  scene.dynamicUpdate = args.integers.front();
  return {};
}

std::string parentInPlace(Scene &scene, const CommandArgs &) {
  scene.parentInPlace = !scene.parentInPlace;
  return {};
}

std::string enableIk(Scene &scene, const CommandArgs &) {
  scene.ikEnabled = !scene.ikEnabled;
  return {};
}

// Redraws the views: nothing in the scene changes.
std::string refreshNow(Scene &, const CommandArgs &) { return {}; }

}  // namespace sim
