// The item that a command acts on: Layout's current item, the last one
// selected.
#include "sim/commands/command_handlers.h"

namespace sim {

ActedOn currentItem(Scene &scene) {
  Item *item = scene.current();
  if (item == nullptr) return {nullptr, "no item is selected"};
  return {item, {}};
}

ActedOn currentBone(Scene &scene) {
  ActedOn acted = currentItem(scene);
  if (acted.item != nullptr && acted.item->kind != Kind::Bone) return {nullptr, "the current item is not a bone"};
  return acted;
}

}  // namespace sim
